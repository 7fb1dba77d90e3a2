// The host with a control library of its own: loading, instances, property sets and gets through
// the table with their errors, and events with replies.
#include "vbhost/host.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using vbhost::Host;
using vbhost::HostError;

// std::get throws std::bad_variant_access when the value holds a string, so a property of the
// wrong kind fails the test instead of being converted.
std::int32_t number(const vbhost::PropertyValue& v) { return std::get<std::int32_t>(v); }

// Turns an expected refusal into a number to compare: the code of a HostError, or 0 when nothing
// was thrown. Any other exception passes through and fails the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const HostError& e) {
        return e.code();
    }
    return 0;
}

class HostTest : public ::testing::Test {
protected:
    // The library is loaded once and stays loaded for all tests here. The null check keeps a
    // repeated run of the suite in the same process from loading it again.
    static void SetUpTestSuite() {
        if (!probe_) probe_ = &Host::get().load(PROBE_LIBRARY_PATH);
    }
    // The host is one object for the whole process, so a mode or move setting left by one test
    // would carry into the next; the event test ends with moving switched on.
    void SetUp() override {
        host.setMode(CCI_MODE_RUN);
        host.setMoveDataDuringEvents(false);
    }
    // The host owns the instance and the caller gets only a reference, so each test that creates
    // one gives it back with destroy.
    vbhost::Instance& create(const std::vector<vbhost::SavedProperty>& saved = {}) {
        return host.create(*probe_->model("Probe"), saved);
    }
    Host& host = Host::get();
    static vbhost::Library* probe_;
};
vbhost::Library* HostTest::probe_ = nullptr;

TEST_F(HostTest, LoadFailuresAreErrorFortyEight) {
    EXPECT_EQ(errorOf([&] { host.load("/nonexistent/libnothing.so"); }), 48);
    EXPECT_EQ(errorOf([&] { host.load(NOT_A_CONTROL_PATH); }), 48);
    EXPECT_EQ(probe_->model("Nothing"), nullptr);
    EXPECT_TRUE(probe_->bitmap(1).empty()); // this library carries no resources
}

TEST_F(HostTest, InstancesAreNamedCreatedAndLoaded) {
    vbhost::Instance& a = create();
    vbhost::Instance& b = create({{"Name", "Probe9"}, {"Text", "saved"}, {"Left", 120}, {"Tag", "t"}});
    EXPECT_EQ(b.name(), "Probe9");
    EXPECT_NE(a.name(), b.name());
    // rfind with position 0 can match only at the start, which makes this a prefix check; what
    // follows the prefix in a generated name is left open.
    EXPECT_EQ(a.name().rfind("Probe", 0), 0u);
    EXPECT_EQ(number(host.getProperty(a, "Count")), 7); // the table's default, applied by the host
    // The control adds one for each message it sees, so 1 means the message came exactly once, not
    // merely that it came.
    EXPECT_EQ(number(host.getProperty(b, "Created")), 1);
    EXPECT_EQ(number(host.getProperty(b, "Loaded")), 1);
    EXPECT_EQ(std::get<std::string>(host.getProperty(b, "text")), "saved"); // names are case-insensitive
    EXPECT_EQ(number(host.getProperty(b, "Left")), 120);
    EXPECT_EQ(std::get<std::string>(host.getProperty(b, "Tag")), "t");
    EXPECT_EQ(std::get<std::string>(host.getProperty(b, "Name")), b.name());

    host.setMode(CCI_MODE_DESIGN);
    // Only the creation runs in design mode. The saved list is then ignored and no loaded message
    // is sent, hence Loaded 0 and an empty Text below.
    vbhost::Instance& c = create({{"Text", "not applied in design mode"}});
    host.setMode(CCI_MODE_RUN);
    EXPECT_EQ(number(host.getProperty(c, "Loaded")), 0);
    EXPECT_EQ(std::get<std::string>(host.getProperty(c, "Text")), "");
    for (auto* i : {&a, &b, &c}) host.destroy(*i);
}

TEST_F(HostTest, PropertySetsAreCheckedAgainstTheTable) {
    vbhost::Instance& p = create();
    host.setProperty(p, "Text", std::string("one"));
    host.setProperty(p, "Text", std::string("two"));
    EXPECT_EQ(std::get<std::string>(host.getProperty(p, "Text")), "two");
    host.setProperty(p, "Flag", 1); // stored as given: only the control decides what is true
    EXPECT_EQ(number(host.getProperty(p, "Flag")), 1);
    host.setProperty(p, "Mode", 3);
    EXPECT_EQ(number(host.getProperty(p, "Mode")), 3);
    host.setProperty(p, "Count", -32768);
    EXPECT_EQ(number(host.getProperty(p, "Count")), -32768);

    EXPECT_EQ(errorOf([&] { host.setProperty(p, "Missing", 1); }), 422);
    EXPECT_EQ(errorOf([&] { host.getProperty(p, "Missing"); }), 422);
    // Mode's highest value is 3, so 4 and -1 are the nearest values outside its range on either
    // side. They must be refused before being narrowed to the 8-bit field, where -1 would become
    // 255.
    EXPECT_EQ(errorOf([&] { host.setProperty(p, "Mode", 4); }), 380);
    EXPECT_EQ(errorOf([&] { host.setProperty(p, "Mode", -1); }), 380);
    // 40000 does not fit a signed 16-bit property, whose top is 32767, and must be refused rather
    // than wrapped.
    EXPECT_EQ(errorOf([&] { host.setProperty(p, "Count", 40000); }), 380);
    // The kind of value must match the property: the text "7" is not parsed into a number, nor is
    // the number 7 turned into text.
    EXPECT_EQ(errorOf([&] { host.setProperty(p, "Count", std::string("7")); }), 380);
    EXPECT_EQ(errorOf([&] { host.setProperty(p, "Text", 7); }), 380);
    // Two routes to the same error: Status carries the read-only flag, while Created has no flag
    // that permits a set at all.
    EXPECT_EQ(errorOf([&] { host.setProperty(p, "Status", 1); }), 383);
    EXPECT_EQ(errorOf([&] { host.setProperty(p, "Created", 1); }), 383);
    EXPECT_EQ(errorOf([&] { host.setProperty(p, "Name", std::string("x")); }), 382);
    // The refused sets above must leave the earlier value in place.
    EXPECT_EQ(number(host.getProperty(p, "Mode")), 3);
    host.destroy(p);
}

TEST_F(HostTest, EventsDeliverArgumentsInDeclaredOrderAndTakeReplies) {
    // Both passes expect the same results. In the second, a control that kept its data pointer
    // across the event would write its results to the old block, and the reads below would miss
    // them.
    for (bool move : {false, true}) {
        host.setMoveDataDuringEvents(move);
        vbhost::Instance& p = create();
        host.setProperty(p, "Text", std::string("hello"));
        host.setProperty(p, "Count", 5);
        p.onEvent([](vbhost::Instance&, const CciEventInfo& e, std::vector<vbhost::EventArgument>& a) -> std::int16_t {
            EXPECT_STREQ(e.name, "Ping");
            EXPECT_EQ(a.size(), 2u);
            EXPECT_EQ(a[0].name, "Count");
            EXPECT_EQ(a[0].number, 5);
            EXPECT_EQ(a[1].name, "Text");
            EXPECT_EQ(a[1].text, "hello");
            // Changes to the arguments are the handler's reply: the number returns through the
            // control's 16-bit variable and the text through the string handle passed with the
            // event.
            a[0].number = 6;
            a[1].text = "changed";
            return 11;
        });
        // The handler runs inside this call, so the replies are in the data block when it returns:
        // Count goes from 5 to 6 and Status becomes 11.
        host.setProperty(p, "Go", 1); // goes to the control, which raises Ping
        EXPECT_EQ(number(host.getProperty(p, "Go")), 1);
        EXPECT_EQ(std::get<std::string>(host.getProperty(p, "Text")), "changed") << move;
        EXPECT_EQ(number(host.getProperty(p, "Count")), 6) << move;
        EXPECT_EQ(number(host.getProperty(p, "Status")), 11) << move;
        host.destroy(p);
    }
}

} // namespace
