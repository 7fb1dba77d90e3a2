// The media state over a real media session (fake audio output, real time), on sounds made by sox
// at test time, and the single-file archives made and unpacked through the zip functions.
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "basic/scripted_session.h"
#include "components/zip_info.h"
#include "gstreamer_end.h"
#include "mci/session.h"
#include "media/media_state.h"
#include "media/single_file_archive.h"
#include "media_files.h"
#include "temp_drives.h"

namespace kvml::media {
namespace {

// Registered while statics are initialised, before the tests run. The test framework takes
// ownership of the environment; the variable is there to give the registration a place to run.
[[maybe_unused]] ::testing::Environment* const kGStreamerEnd =
    ::testing::AddGlobalTestEnvironment(new mci::testing::GStreamerEnd);

// Each row shows one number of seconds in three forms, so the change at 60 can be read across.
// With the added second, 59 gives ":60" and does not carry into a minute; from 60 on addSecond has
// no effect and the columns agree. Hours are not split off: 3600 is "60:00".
TEST(MediaTexts, LengthsPositionsAndReplies) {
    struct Case {
        std::int64_t seconds;
        const char* length;
        const char* archivePageLength;
        const char* playing;
    };
    const Case cases[] = {
        {0, ":01", ":00", " Playing song :00"},     {7, ":08", ":07", " Playing song :07"},
        {24, ":25", ":24", " Playing song :24"},    {59, ":60", ":59", " Playing song :59"},
        {60, "1:00", "1:00", " Playing song 1:00"}, {185, "3:05", "3:05", " Playing song 3:05"},
        {3600, "60:00", "60:00", " Playing song 60:00"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(lengthText(each.seconds), each.length) << each.seconds;
        EXPECT_EQ(lengthText(each.seconds, false), each.archivePageLength) << each.seconds;
        EXPECT_EQ(playingText("song", each.seconds), each.playing) << each.seconds;
    }
    EXPECT_EQ(pausedText("song"), "  song is paused");
    EXPECT_EQ(replyNumber("185000"), 185000);
    // An error text begins with a letter, so no digit is read. This is how a failed command turns
    // into a length or position of 0.
    EXPECT_EQ(replyNumber("The specified device is not open or is not recognized by MCI."), 0);
    EXPECT_EQ(replyNumber(""), 0);
    EXPECT_EQ(aliasOf("song.wav"), "song");
    // Just the last four characters are cut, so a directory in the name stays in the alias.
    EXPECT_EQ(aliasOf("C:\\MUSIC\\song.mid"), "C:\\MUSIC\\song");
}

// Gives each test temporary drives, a media session of its own and scripted answers to message
// boxes. A MediaState made in a test body is destroyed before TearDown, so the close its
// destructor may send still reaches a live session.
class Media : public dos::testing::TempDrives {
protected:
    void SetUp() override {
        TempDrives::SetUp();
        mci::Options options;
        // GStreamer's fakesink discards what it receives, so no sound hardware is needed.
        options.audioSink = "fakesink";
        session.emplace(options);
    }
    void TearDown() override {
        // The session goes first, since it may still hold files on the drives open.
        session.reset();
        TempDrives::TearDown();
    }
    CommandFunction commands() {
        // The lambda looks up session at each call, so it may be used just between SetUp and
        // TearDown; after the reset the optional is empty.
        return [this](std::string_view command) { return session->Command(command); };
    }
    // Ticks once a second (as the main window's timer) until play ends; the texts it showed.
    static std::vector<std::string> tickUntilEnded(MediaState& state, int mostTicks) {
        std::vector<std::string> shown;
        for (int n = 0; n < mostTicks; ++n) {
            const MediaState::Tick tick = state.tick();
            // Returns before the push, so the empty text of the Ended tick is not among the
            // results.
            if (tick.kind == MediaState::Tick::Kind::Ended) return shown;
            shown.push_back(tick.text);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        // Records a failure without leaving the function; the fatal ASSERT macros cannot be used
        // where a value is returned.
        ADD_FAILURE() << "play did not end";
        return shown;
    }

    // Makes an x-file, the user answering its message.
    std::optional<std::string> make(const std::string& entry, const std::string& file) {
        // The answer has to be there before the call, because makeSingleFileArchive shows one
        // message box on each of its ways out, success or not.
        script.Answer(basic::Button::Ok);
        return makeSingleFileArchive(entry, file);
    }

    // Optional, so that SetUp can build it with its options and TearDown can end it ahead of the
    // drives.
    std::optional<mci::Session> session;
    basic::ScriptedSession script;
    // Built from script, so it must stay declared after it; members are destroyed in reverse
    // order, which ends this one first.
    basic::ScopedScript scripted{script};
};

TEST_F(Media, AWaveStartsPausesResumesAndStops) {
    mci::testing::Sox((c / "tone.wav").string(), {}, "3");
    MediaState state(commands());
    EXPECT_EQ(state.openAndStart("tone.wav", "waveaudio", "tone"), 3);
    EXPECT_TRUE(state.loaded());
    // Right after the start the position is under 1000 ms, and the whole-number division by 1000
    // gives 0.
    EXPECT_EQ(state.tick().text, " Playing tone :00");
    // 1100 ms takes the position past 1000 and leaves a wide margin before 2000, where the text
    // would change to :02.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(state.tick().text, " Playing tone :01");

    state.click();
    const MediaState::Tick paused = state.tick();
    EXPECT_EQ(paused.kind, MediaState::Tick::Kind::Paused);
    EXPECT_EQ(paused.text, "  tone is paused");
    // Read while paused and used twice: the position must equal it after 400 ms of waiting, and
    // must exceed it once play resumes.
    const std::int64_t held = replyNumber(state.command("status tone position"));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(replyNumber(state.command("status tone position")), held);

    state.click();
    EXPECT_EQ(state.tick().kind, MediaState::Tick::Kind::Playing);
    // held is at least 1000 ms here, as the tick above showed :01. Had the click started again
    // from 0, 300 ms of play would leave the position below it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GT(replyNumber(state.command("status tone position")), held);

    state.stop();
    EXPECT_FALSE(state.loaded());
    EXPECT_FALSE(session->IsOpen("tone"));
    // With the alias cleared, tick returns its default value without sending a command.
    EXPECT_EQ(state.tick().kind, MediaState::Tick::Kind::None);
}

TEST_F(Media, TheCommandStringsAsTheyAreSent) {
    mci::testing::Sox((c / "my song.wav").string(), {}, "2");
    std::vector<std::string> sent;
    // Notes each command and passes it on to the real session, whose replies decide which command
    // comes next. sent is declared before state, so it outlives the lambda that refers to it.
    MediaState state([&](std::string_view command) {
        sent.emplace_back(command);
        return session->Command(command);
    });
    EXPECT_EQ(state.openAndStart("my song.wav", "waveaudio", "my song"), 2);
    state.tick();
    state.click();
    state.tick();
    state.click();
    state.stop();
    // The whole sequence is compared, so an extra, missing or reordered command fails the test.
    // The open succeeds, so no mode query or close stands between it and play. A paused tick sends
    // one command, as the position is asked for just while playing. The alias goes out with its
    // space and without quotes.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "open my song.wav type waveaudio alias my song", "play my song from 0",
                        "set my song time format ms", "status my song length",                 // the start
                        "status my song mode", "status my song position",                      // a tick while playing
                        "status my song mode", "pause my song",                                // a click pauses
                        "status my song mode",                                                 // a tick while paused
                        "status my song mode", "play my song",                                 // a click resumes
                        "close my song"}));                                                    // a double-click
}

TEST_F(Media, AFileUnderTheAliasOfAnEarlierOnePlaysItselfNotTheEarlierOne) {
    mci::testing::Sox((c / "tone.wav").string(), {}, "3");
    const std::vector<std::uint8_t> midi = mci::testing::MidiFile(2, 480);  // one second
    writeFile(c / "tone.mid", std::string_view(reinterpret_cast<const char*>(midi.data()), midi.size()));
    MediaState state(commands());
    EXPECT_EQ(state.openAndStart("tone.wav", "waveaudio", "tone"), 3);
    // The alias is still held by the wave, so the first open fails and openAndStart closes that
    // device and opens again. The lengths differ, 3 and 1, so the result tells which file the
    // alias now stands for.
    EXPECT_EQ(state.openAndStart("tone.mid", "sequencer", "tone"), 1);
    EXPECT_EQ(state.command("status tone mode"), "playing");
    // The same file again starts again from the beginning.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(state.openAndStart("tone.mid", "sequencer", "tone"), 1);
    // The earlier playback had run for about 300 ms, so a position under 250 can come just from a
    // fresh start.
    EXPECT_LT(replyNumber(state.command("status tone position")), 250);
    state.stop();
    EXPECT_FALSE(session->IsOpen("tone"));
}

TEST_F(Media, AMidiFilePlaysToItsEndAndIsClosed) {
    // 4 notes of half a second.
    const std::vector<std::uint8_t> midi = mci::testing::MidiFile(4, 480);
    writeFile(c / "tune.mid", std::string_view(reinterpret_cast<const char*>(midi.data()), midi.size()));
    MediaState state(commands());
    EXPECT_EQ(state.openAndStart("tune.mid", "sequencer", "tune"), 2);
    // At 500 ms a tick, 12 ticks allow about six seconds for a tune of two.
    const std::vector<std::string> shown = tickUntilEnded(state, 12);
    // Fatal on purpose: front() on an empty vector would be undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), " Playing tune :00");
    EXPECT_FALSE(state.loaded());
    EXPECT_FALSE(session->IsOpen("tune"));
}

TEST_F(Media, AFileThatDoesNotOpenReadsAsNoLengthAndClosesAtTheNextTick) {
    MediaState state(commands());
    // The alias is recorded even when the open fails, so loaded() stays true until a tick finds
    // the mode neither playing nor paused and lets it go.
    EXPECT_EQ(state.openAndStart("missing.wav", "waveaudio", "missing"), 0);
    EXPECT_EQ(state.tick().kind, MediaState::Tick::Kind::Ended);
    EXPECT_FALSE(state.loaded());
}

// ---- single-file archives ----

TEST_F(Media, MakingEachKindOfXFile) {
    // The upper-case name checks that the kind is found in any case: README.TXT becomes
    // README.txx, with the base kept as it was and the new extension in lower case.
    for (const char* name : {"run.exe", "readme.txt", "paper.doc", "song.wav", "film.avi", "pic.bmp", "README.TXT"}) {
        writeFile(c / name, std::string("content of ") + name);
        const std::string base = std::string(name).substr(0, std::string(name).size() - 3);
        const std::optional<std::string> made = make(name, name);
        const std::string ext = std::string(name).substr(std::string(name).size() - 3);
        ASSERT_TRUE(made) << name;
        std::string lower;
        // The cast matters because tolower is undefined for a negative char.
        for (char ch : ext) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(*made, base + xFileExtension(lower));
        MabryZipInfo info;
        info.setFileName(*made);
        // Stops the test here if the count is wrong, so member(0) is not read from an empty
        // archive.
        ASSERT_EQ(info.count(), 1) << *made;
        EXPECT_EQ(info.member(0).name, name);
        const auto boxes = script.messageBoxes();
        ASSERT_FALSE(boxes.empty());
        // The boxes add up over the loop, so the newest one is at the back.
        EXPECT_EQ(boxes.back().text, "   " + *made + " has been made.");
        EXPECT_EQ(boxes.back().title, "Compressed");
    }
    EXPECT_TRUE(std::filesystem::exists(c / "readme.txx"));
    EXPECT_TRUE(std::filesystem::exists(c / "pic.bmx"));
}

TEST_F(Media, OtherKindsAndAnEmptyBoxMakeNothing) {
    writeFile(c / "photo.gif", "GIF89a");
    // Three separate reasons to refuse: gif has no x-file extension, the box is empty, and the box
    // begins with a star. Each is caught before AddFileToZip is called.
    EXPECT_FALSE(make("photo.gif", "photo.gif"));
    EXPECT_FALSE(make("readme.txt", ""));
    EXPECT_FALSE(make("readme.txt", "*.txt"));
    ASSERT_EQ(script.messageBoxes().size(), 3u);
    for (const auto& box : script.messageBoxes()) EXPECT_EQ(box.text, kNotSingleFileKind);
    EXPECT_FALSE(std::filesystem::exists(c / "photo.gix"));
    EXPECT_FALSE(std::filesystem::exists(c / "photo.gif.zip"));
}

TEST_F(Media, ANameWithoutAPeriodLosesItsLastThreeCharactersAllTheSame) {
    // "notetxt" ends in txt: the x-file is "note" + "txx".
    writeFile(c / "notetxt", "text");
    EXPECT_EQ(make("notetxt", "notetxt"), "notetxx");
    EXPECT_TRUE(std::filesystem::exists(c / "notetxx"));
}

TEST_F(Media, UnpackingBesideTheUsersFilesNeverTouchesThem) {
    writeFile(c / "song.wav", "packed sound");
    ASSERT_TRUE(make("song.wav", "song.wav"));
    // Frees the name, so that the first unpack can use song.wav itself.
    std::filesystem::remove(c / "song.wav");

    const std::optional<Unpacked> first = unpackSingleFile("song.wax", "wav");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "song.wav");
    // No directory was given, so the content lands in the current one and the full path is built
    // from that.
    EXPECT_EQ(first->fullPath, "C:\\song.wav");
    EXPECT_EQ(readFile(c / "song.wav"), "packed sound");

    // Now song.wav is there (say, the user's own): the next unpack goes beside it.
    writeFile(c / "song.wav", "the user's own");
    const std::optional<Unpacked> second = unpackSingleFile("song.wax", "wav");
    ASSERT_TRUE(second);
    // The plain name is tried first and is taken, so the numbering begins at 1: stem "song", then
    // "~1", then ".wav".
    EXPECT_EQ(second->name, "song~1.wav");
    EXPECT_EQ(readFile(c / "song~1.wav"), "packed sound");
    EXPECT_EQ(readFile(c / "song.wav"), "the user's own");
    deleteUnpacked(second->fullPath);
    EXPECT_FALSE(std::filesystem::exists(c / "song~1.wav"));
    EXPECT_EQ(readFile(c / "song.wav"), "the user's own");

    // Nothing of the scratch directory stays behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& each : std::filesystem::directory_iterator(c)) ++entries;
    // A scratch directory left behind would make this three.
    EXPECT_EQ(entries, 2);  // song.wav, song.wax
}

// The content is named after the x-file, not after its member, whose name a stranger chose: a
// member called "*x.wav" neither comes out under that name nor takes the user's sounds with it when
// it is deleted. A name the directory has in another case counts as taken.
TEST_F(Media, TheContentIsNamedAfterTheXFileInAnyCase) {
    {
        int error = 0;
        // Built with libzip directly, because the test needs a member whose name differs from the
        // x-file's.
        zip_t* zip = zip_open((c / "tune.wax").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(zip, nullptr);
        static const char sound[] = "packed sound";
        // The size leaves out the terminating null. The last argument 0 leaves the buffer with the
        // caller, and libzip reads it as late as zip_close, so it has to live until then.
        zip_source_t* source = zip_source_buffer(zip, sound, sizeof sound - 1, 0);
        ASSERT_GE(zip_file_add(zip, "*x.wav", source, 0), 0);
        // The archive is written to disk here, not when the member is added.
        ASSERT_EQ(zip_close(zip), 0);
    }
    writeFile(c / "a.wav", "the user's a");
    writeFile(c / "TUNE.WAV", "the user's tune");
    // The name looked for is tune.wav. The member does not match it but is the one file unpacked,
    // so it is taken all the same; TUNE.WAV then makes the plain name count as taken, which leads
    // to tune~1.wav.
    const std::optional<Unpacked> content = unpackSingleFile("tune.wax", "wav");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->name, "tune~1.wav");
    EXPECT_EQ(readFile(c / "tune~1.wav"), "packed sound");
    deleteUnpacked(content->fullPath);
    EXPECT_FALSE(std::filesystem::exists(c / "tune~1.wav"));
    EXPECT_EQ(readFile(c / "a.wav"), "the user's a");
    EXPECT_EQ(readFile(c / "TUNE.WAV"), "the user's tune");
    // A wildcard handed in as a path deletes nothing.
    deleteUnpacked("C:\\*.wav");
    EXPECT_EQ(readFile(c / "a.wav"), "the user's a");
}

TEST_F(Media, ADamagedOrMissingXFileUnpacksNothing) {
    writeFile(c / "bad.wax", "not a zip archive");
    EXPECT_FALSE(unpackSingleFile("bad.wax", "wav"));
    EXPECT_FALSE(unpackSingleFile("gone.wax", "wav"));
    EXPECT_FALSE(std::filesystem::exists(c / "bad.wav"));
    int entries = 0;
    for ([[maybe_unused]] const auto& each : std::filesystem::directory_iterator(c)) ++entries;
    // Just bad.wax is left: the scratch directory is removed on the failing returns as well.
    EXPECT_EQ(entries, 1);
}

TEST_F(Media, AWaxPlaysFromItsUnpackedWaveWhichIsGoneAfterPlay) {
    mci::testing::Sox((c / "chime.wav").string(), {}, "1");
    ASSERT_TRUE(make("chime.wav", "chime.wav"));
    std::filesystem::remove(c / "chime.wav");

    const std::optional<Unpacked> content = unpackSingleFile("chime.wax", "wav");
    ASSERT_TRUE(content);
    MediaState state(commands());
    // The open command gets the short name, while the full DOS path is kept for the deletion after
    // play.
    EXPECT_EQ(state.openAndStart(content->name, "waveaudio", "chime", content->fullPath), 1);
    EXPECT_TRUE(std::filesystem::exists(c / "chime.wav"));
    // The returned texts are not needed; the loop runs for the last tick, which closes the device
    // and deletes the wave.
    tickUntilEnded(state, 8);
    EXPECT_FALSE(std::filesystem::exists(c / "chime.wav"));
    EXPECT_TRUE(std::filesystem::exists(c / "chime.wax"));
}

TEST_F(Media, TheUnpackedFileGoesWhenTheProgramEndsDuringPlay) {
    mci::testing::Sox((c / "long.wav").string(), {}, "5");
    ASSERT_TRUE(make("long.wav", "long.wav"));
    std::filesystem::remove(c / "long.wav");
    const std::optional<Unpacked> content = unpackSingleFile("long.wax", "wav");
    ASSERT_TRUE(content);
    {
        // The inner block destroys the state in the middle of a five-second sound, while the
        // session lives on and can be asked about the device afterwards.
        MediaState state(commands());
        state.openAndStart(content->name, "waveaudio", "long", content->fullPath);
        // Shows that play is still going, so the deletion checked below comes from the destructor
        // and not from a tick that found the end.
        EXPECT_EQ(state.tick().kind, MediaState::Tick::Kind::Playing);
    }
    EXPECT_FALSE(session->IsOpen("long"));
    EXPECT_FALSE(std::filesystem::exists(c / "long.wav"));
}

}  // namespace
}  // namespace kvml::media
