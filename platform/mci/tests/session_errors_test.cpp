// The interpreter's answers to commands it cannot carry out: each error number with the old
// interface's text, and nothing opened by a failed open.
#include <gtest/gtest.h>
#include <gst/gst.h>
#include <unistd.h>

#include "mci/errors.h"
#include "mci/session.h"
#include "media_files.h"

namespace mci {
namespace {

using testing::ScratchDir;

// Each test makes its media in a scratch directory, sends command strings to a Session and
// compares the answer: as a number through SendString, or as text through Command. The table test
// keeps one device, tone, open for all its rows, so a row either misuses that device or names one
// that is not there. The later tests create a lack instead, with an unknown sink name or by taking
// features out of GStreamer's registry. That registry belongs to the process and nothing here puts
// a feature back, so tests that run afterwards in the same process do without it too.
Options FakeOutput() {
    Options options;
    options.audioSink = "fakesink";
    return options;
}

// One row of the table: the command as sent, and the number SendString must return for it. The
// command is a std::string because many rows build theirs from the scratch directory's path.
struct ErrorCase {
    std::string command;
    unsigned error;
};

TEST(SessionErrors, NumbersForCommandsThatCannotBeCarriedOut) {
    ScratchDir dir;
    // 8000 samples at 8000 a second last 1000 ms, so 5000 and 99999 in the table lie past the end,
    // while 500 and 100 are both inside and fail only by their order.
    testing::Write(dir.path() / "tone.wav", testing::PcmWave(1, 8000, 8, 8000));
    // The RIFF size of 4 covers just the word WAVE: the file starts like a wave file but has
    // neither a format nor a data chunk.
    testing::Write(dir.path() / "broken.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    testing::Write(dir.path() / "notes.txt", {'h', 'i'});
    Session session(FakeOutput());
    std::string reply;
    ASSERT_EQ(session.SendString("open " + (dir / "tone.wav") + " type waveaudio alias tone", reply), kNoError);

    // The rows run in order on one session, and as each must fail, tone stays open for the next.
    // Step, where and the frames format are refused because tone is a wave device; a movie accepts
    // them. A type that is unknown (gramophone) and one that is known but absent (cdaudio) have
    // different numbers.
    const std::vector<ErrorCase> cases = {
        {"", kMissingCommandString},
        {"   ", kMissingCommandString},
        {"jump tone", kUnrecognizedCommand},
        {"play", kMissingDeviceName},
        {"play song", kInvalidDeviceName},
        {"status nothing length", kInvalidDeviceName},
        {"close song", kInvalidDeviceName},
        {"status tone", kMissingParameter},
        {"status tone colour", kUnrecognizedKeyword},
        {"play tone from", kMissingParameter},
        {"play tone from x12", kBadInteger},
        {"play tone from -5", kBadInteger},
        {"play tone from 5000", kOutOfRange},
        {"play tone from 500 to 100", kOutOfRange},
        {"play tone from 0 from 0", kDuplicateFlags},
        {"play tone fast", kUnrecognizedKeyword},
        {"pause tone now", kUnrecognizedKeyword},
        {"set tone time format frames", kBadTimeFormat},
        {"set tone time format", kMissingParameter},
        {"set tone speed 2000", kUnrecognizedKeyword},
        {"step tone", kUnrecognizedCommand},
        {"where tone source", kUnrecognizedCommand},
        {"seek tone to", kMissingParameter},
        {"seek tone to 99999", kOutOfRange},
        {"status \"tone length", kNoClosingQuote},
        {"status tone \"length\"x", kExtraCharacters},
        {"seek all to 0", kCannotUseAll},
        {"open " + std::string("tone.wav") + " type waveaudio alias tone", kDuplicateAlias},
        {"open " + (dir / "tone.wav") + " type waveaudio alias tone", kDuplicateAlias},
        {"open " + (dir / "missing.wav") + " type waveaudio alias gone", kFileNotFound},
        {"open " + (dir / "broken.wav") + " type waveaudio alias broken", kInvalidFile},
        {"open " + (dir / "notes.txt") + " type sequencer alias notes", kInvalidFile},
        {"open " + (dir / "tone.wav") + " type sequencer alias tune", kInvalidFile},
        {"open " + (dir / "tone.wav") + " type gramophone alias g", kInvalidDeviceName},
        {"open " + (dir / "tone.wav") + " type cdaudio alias cd", kDeviceNotInstalled},
        {"open " + (dir / "notes.txt") + " alias n", kExtensionNotFound},
        {"open " + (dir / "tone.wav") + " type waveaudio colour red alias t", kUnrecognizedKeyword},
        {"open " + (dir / "tone.wav") + " type waveaudio type sequencer alias t", kDuplicateFlags},
        {"open " + (dir / "tone.wav") + " type", kMissingParameter},
        {"open", kMissingDeviceName},
    };
    // The alias tone is taken however the file is named, so the relative open fails on the alias
    // before the file is looked for.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.command);
        // A failure must be told by the number alone, with no text in the reply.
        EXPECT_EQ(session.SendString(c.command, reply), c.error);
        EXPECT_EQ(reply, "");
    }
    for (const char* alias : {"gone", "broken", "notes", "tune", "g", "cd", "n", "t"}) EXPECT_FALSE(session.IsOpen(alias)) << alias;
    // The refused opens under the same alias must not have closed the first device. The capitals
    // show that aliases are compared without regard to case.
    EXPECT_TRUE(session.IsOpen("TONE"));
}

TEST(SessionErrors, CommandGivesTheErrorTextAsItsReply) {
    Session session(FakeOutput());
    // The texts are spelled out here, not taken from ErrorText, so a changed wording fails the
    // test.
    EXPECT_EQ(session.Command("status song length"), "The specified device is not open or is not recognized by MCI.");
    EXPECT_EQ(session.Command("open /nowhere/song.wav type waveaudio alias song"),
              "Cannot find the specified file. Make sure the path and filename are correct.");
    EXPECT_EQ(session.Command("fly song"), "The driver cannot recognize the specified command.");
    EXPECT_EQ(ErrorText(12345), "");
}

TEST(SessionErrors, MissingOutputIsAProblemWithTheMediaDevice) {
    ScratchDir dir;
    testing::Write(dir.path() / "tone.wav", testing::PcmWave(1, 8000, 8, 8000));
    testing::Movie(dir / "clip.avi", 10, 20, "jpegenc", "avimux");
    Options options;
    options.audioSink = "nosuchsink";
    Session session(options);
    // The wave file opens from its header; its output is needed when it plays.
    ASSERT_EQ(session.Command("open " + (dir / "tone.wav") + " type waveaudio alias tone"), "");
    EXPECT_EQ(session.Command("play tone from 0"), ErrorText(kHardware));
    EXPECT_EQ(session.Command("status tone mode"), "stopped");
    // A movie needs its output already at open, so the same missing sink is reported one command
    // earlier than for the wave file.
    EXPECT_EQ(session.Command("open " + (dir / "clip.avi") + " type avivideo alias clip"), ErrorText(kHardware));
}

TEST(SessionErrors, MissingSynthesizerIsReportedAtOpen) {
    ScratchDir dir;
    testing::Write(dir.path() / "tune.mid", testing::MidiFile(2, 480));
    // Without the fluidsynth element, as on a system where its plugin is not installed.
    ASSERT_TRUE(gst_init_check(nullptr, nullptr, nullptr));
    // The lookup returns a reference of our own, which keeps the feature valid through its removal
    // and must be released afterwards.
    GstPluginFeature* fluid = gst_registry_lookup_feature(gst_registry_get(), "fluiddec");
    ASSERT_NE(fluid, nullptr);
    gst_registry_remove_feature(gst_registry_get(), fluid);
    gst_object_unref(fluid);
    Session session(FakeOutput());
    EXPECT_EQ(session.Command("open " + (dir / "tune.mid") + " type sequencer alias tune"),
              "The system has no installed MIDI devices. Use the Drivers option from the Control Panel to install a MIDI driver.");
    EXPECT_FALSE(session.IsOpen("tune"));

    Options noFont = FakeOutput();
    noFont.soundFont = dir / "none.sf2";
    Session withoutFont(noFont);
    std::string reply;
    EXPECT_EQ(withoutFont.SendString("open " + (dir / "tune.mid") + " type sequencer alias tune", reply), kSequencerNoMidiPresent);
}

TEST(SessionErrors, MissingDemuxerOrDecoderFailsTheOpenAtOnce) {
    ScratchDir dir;
    testing::Movie(dir / "clip.avi", 10, 20, "jpegenc", "avimux");
    ASSERT_TRUE(gst_init_check(nullptr, nullptr, nullptr));
    // Without a JPEG decoder: the movie's pictures cannot be decoded.
    for (const char* name : {"jpegdec", "avdec_mjpeg", "avdec_jpegls"}) {
        // The lookup gives null for a decoder that is not installed; such a name is passed over.
        if (GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), name)) {
            gst_registry_remove_feature(gst_registry_get(), f);
            gst_object_unref(f);
        }
    }
    Session session(FakeOutput());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(session.Command("open " + (dir / "clip.avi") + " type avivideo alias clip"), ErrorText(kInvalidFile));
    // The limit tells a prompt refusal from one that comes only after a long wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(session.IsOpen("clip"));

    // Without the AVI demuxer no stream of the file can be read at all.
    if (GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), "avidemux")) {
        gst_registry_remove_feature(gst_registry_get(), f);
        gst_object_unref(f);
    }
    // The alias clip is used again: had the first failed open kept it, the answer would be the
    // text of kDuplicateAlias.
    EXPECT_EQ(session.Command("open " + (dir / "clip.avi") + " type avivideo alias clip"), ErrorText(kInvalidFile));
}

TEST(SessionErrors, MissingMpegDecoderFailsTheOpenAtOnce) {
    ScratchDir dir;
    testing::Movie(dir / "clip.mpg", 10, 25, "mpeg2enc format=0", "mplex format=0", 176, 144);
    ASSERT_TRUE(gst_init_check(nullptr, nullptr, nullptr));
    // Every installed decoder of MPEG-1 video goes, as on a system without one.
    GstCaps* mpeg = gst_caps_from_string("video/mpeg, mpegversion=(int)1, systemstream=(boolean)false");
    // GST_RANK_NONE is the lowest rank, so decoders that are never picked automatically are listed
    // too. The list holds its own references, so removing features while walking it is sound; they
    // are released with the list after the loop.
    GList* decoders = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO, GST_RANK_NONE);
    int removed = 0;
    for (GList* f = decoders; f != nullptr; f = f->next) {
        auto* factory = GST_ELEMENT_FACTORY(f->data);
        if (gst_element_factory_can_sink_any_caps(factory, mpeg)) {
            gst_registry_remove_feature(gst_registry_get(), GST_PLUGIN_FEATURE(factory));
            ++removed;
        }
    }
    gst_plugin_feature_list_free(decoders);
    gst_caps_unref(mpeg);
    // With nothing removed, the failed open below would not show the effect of a missing decoder.
    ASSERT_GT(removed, 0);
    Session session(FakeOutput());
    EXPECT_EQ(session.Command("open " + (dir / "clip.mpg") + " type avivideo alias clip"), ErrorText(kInvalidFile));
    EXPECT_FALSE(session.IsOpen("clip"));
}

} // namespace
} // namespace mci
