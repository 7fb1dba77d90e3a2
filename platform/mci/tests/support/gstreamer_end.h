// Ends GStreamer after the last test, as a leak checker wants: its idle streaming threads are
// stopped and its registry freed before the process exits.
#pragma once

#include <gst/gst.h>
#include <gtest/gtest.h>

namespace mci::testing {

class GStreamerEnd : public ::testing::Environment {
public:
    void TearDown() override {
        if (gst_is_initialized()) gst_deinit();
    }
};

} // namespace mci::testing
