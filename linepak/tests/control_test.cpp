// The LinePak control as a host sees it: liblinepak.so loaded through the custom-control host, its
// model, property table and event, the design-time defaults, and the Action property at work.
#include "codec_test_support.h"
#include "vbhost/host.h"

#include <linepak/contract.h>

#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace linepak;
using vbhost::Host;
using vbhost::HostError;

// std::get throws std::bad_variant_access when the value holds another alternative, so a property
// that comes back as a string fails the test instead of being converted.
std::int32_t number(const vbhost::PropertyValue& v) { return std::get<std::int32_t>(v); }

// Counts the entries of /proc/self/fd, which include ".", ".." and the descriptor opendir itself
// holds. The number therefore means something only when compared with another call, where those
// three extras cancel out.
int openDescriptors() {
    int count = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d)) ++count;
        ::closedir(d);
    }
    return count;
}

// The library is loaded once and shared by the tests, while instances belong to a single test:
// create() records each one and TearDown destroys it. The tests then drive the control as a
// program would, by setting properties, and read the outcome from Result, the event and the files
// in the scratch directory.
class LinePakControl : public linepak::test::ScratchDir {
protected:
    static void SetUpTestSuite() {
        // The guard keeps the library already loaded if the suite is set up again in the same
        // process, as it is when GoogleTest repeats the tests.
        if (!library_) library_ = &Host::get().load(LINEPAK_LIBRARY_PATH);
    }
    void SetUp() override {
        ScratchDir::SetUp();
        // The host is one object for the whole process, so its mode and the data-moving switch are
        // put back before each test. Otherwise a test that turned moving on would change how the
        // following ones run.
        Host::get().setMode(CCI_MODE_RUN);
        Host::get().setMoveDataDuringEvents(false);
    }
    void TearDown() override {
        for (auto* i : created_) Host::get().destroy(*i);
        ScratchDir::TearDown();
    }
    // The mode asked for applies only while the instance is created; the host is back in run mode
    // before this returns. A test that creates a design-time instance therefore reads it in run
    // mode.
    vbhost::Instance& create(std::uint16_t mode, const std::vector<vbhost::SavedProperty>& saved = {}) {
        Host::get().setMode(mode);
        vbhost::Instance& i = Host::get().create(*library_->model("LinePak"), saved);
        Host::get().setMode(CCI_MODE_RUN);
        created_.push_back(&i);
        return i;
    }
    // The application's saved LinePak1.
    vbhost::Instance& saved() { return create(CCI_MODE_RUN, {{std::string(kPropType), 2}, {std::string(kPropOpen), 0}, {std::string(kPropLinesPerFile), 950}}); }
    void set(vbhost::Instance& i, std::string_view name, vbhost::PropertyValue v) { Host::get().setProperty(i, name, v); }
    vbhost::PropertyValue get(vbhost::Instance& i, std::string_view name) { return Host::get().getProperty(i, name); }

    static vbhost::Library* library_;
    std::vector<vbhost::Instance*> created_;
};
vbhost::Library* LinePakControl::library_ = nullptr;

TEST_F(LinePakControl, RegistersOneModelAsRecorded) {
    ASSERT_EQ(library_->models().size(), 1u);
    const CciModel& m = *library_->model("LinePak");
    EXPECT_EQ(m.version, 0x0300);
    EXPECT_EQ(m.flags, 0xA0u);
    EXPECT_EQ(m.classStyle, 3);
    EXPECT_EQ(m.windowStyle, 0u);
    EXPECT_EQ(m.dataSize, 16);
    EXPECT_EQ(m.toolboxBitmapId, 8000);
    EXPECT_STREQ(m.defaultName, "LinePak");
    EXPECT_STREQ(m.className, "LinePak");
    EXPECT_EQ(m.parentClass, nullptr);
    EXPECT_EQ(m.defaultProperty, 9);
    EXPECT_EQ(m.defaultEvent, 0);
    EXPECT_EQ(m.valueProperty, 9);
    EXPECT_EQ(m.controlVersion, 0);
    const CciModelInfo* info = library_->modelInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->version, 0x0300);
    // Compares addresses: the model information must point at the very model the library
    // registered, not at an equal copy. The null entry after it ends the list.
    EXPECT_EQ(info->models[0], &m);
    EXPECT_EQ(info->models[1], nullptr);
}

TEST_F(LinePakControl, CarriesItsFourToolboxPictures) {
    struct Picture {
        std::uint16_t id;
        std::int32_t width, height;
        std::uint16_t bits;
    } pictures[] = {{8000, 28, 28, 4}, {8001, 28, 28, 4}, {8003, 24, 22, 1}, {8006, 28, 28, 4}};
    for (const Picture& p : pictures) {
        std::vector<std::uint8_t> bmp = library_->bitmap(p.id);
        // 54 bytes are the 14-byte file header and the 40-byte information header of a BMP.
        // Stopping here keeps the fixed offsets below inside the buffer, also when the picture is
        // missing and the vector is empty.
        ASSERT_GT(bmp.size(), 54u) << p.id;
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        std::int32_t width, height;
        std::uint16_t bits;
        // In a BMP, width is at byte 18, height at 22 and bits per pixel at 28. The fields are
        // little-endian, so copying them straight into integers relies on a little-endian machine.
        std::memcpy(&width, &bmp[18], 4);
        std::memcpy(&height, &bmp[22], 4);
        std::memcpy(&bits, &bmp[28], 2);
        EXPECT_EQ(width, p.width) << p.id;
        EXPECT_EQ(height, p.height) << p.id;
        EXPECT_EQ(bits, p.bits) << p.id;
    }
    // These two pictures agree in size and depth, so the loop above could not tell if one were
    // delivered under both ids.
    EXPECT_NE(library_->bitmap(8000), library_->bitmap(8001));
    EXPECT_TRUE(library_->bitmap(8002).empty());
}

TEST_F(LinePakControl, PropertyTableInOrder) {
    const CciModel& m = *library_->model("LinePak");
    for (std::uint16_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(m.properties[i]->flags & CCI_PF_STANDARD);
        // Ids count from 1 and table slots from 0: slot 0 holds id 1 and slot 4 holds id 5.
        EXPECT_EQ(m.properties[i]->standardId, i + 1); // name, index, left, top, tag
    }
    // The offsets leave no gaps in the 16-byte block: two 4-byte string slots at 0 and 4, one byte
    // for Type at 8, two for Open at 9, one for Action at 11, then two each for LinesPerFile at 12
    // and Result at 14. Action alone has CCI_PF_SET_MESSAGE in place of CCI_PF_SET_DATA, and it is
    // not saved.
    struct Row {
        const char* name;
        std::uint8_t type;
        std::uint16_t offset;
        std::uint32_t flags;
    } rows[] = {
        {kPropInFile.data(), CCI_DT_STRING, 0, CCI_PF_SET_DATA | CCI_PF_GET_DATA | CCI_PF_SAVE_DATA},
        {kPropOutFile.data(), CCI_DT_STRING, 4, CCI_PF_SET_DATA | CCI_PF_GET_DATA | CCI_PF_SAVE_DATA},
        {kPropType.data(), CCI_DT_ENUM, 8, CCI_PF_SET_DATA | CCI_PF_GET_DATA | CCI_PF_SAVE_DATA},
        {kPropOpen.data(), CCI_DT_BOOL, 9, CCI_PF_SET_DATA | CCI_PF_GET_DATA | CCI_PF_SAVE_DATA},
        {kPropAction.data(), CCI_DT_ENUM, 11, CCI_PF_SET_MESSAGE | CCI_PF_GET_DATA | CCI_PF_NO_SHOW},
        {kPropLinesPerFile.data(), CCI_DT_SHORT, 12, CCI_PF_SET_DATA | CCI_PF_GET_DATA | CCI_PF_SAVE_DATA},
        {kPropResult.data(), CCI_DT_SHORT, 14,
         CCI_PF_SET_DATA | CCI_PF_GET_DATA | CCI_PF_SAVE_DATA | CCI_PF_NO_SHOW | CCI_PF_NO_RUNTIME_WRITE},
    };
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        // Indexing from PropInFile ties the enumeration in the contract to the table: moving a
        // property in one without the other fails here.
        const CciPropertyInfo& p = *m.properties[PropInFile + k];
        EXPECT_EQ(propertyName(PropInFile + static_cast<unsigned>(k)), p.name);
        EXPECT_STREQ(p.name, rows[k].name);
        EXPECT_EQ(p.dataType, rows[k].type) << p.name;
        EXPECT_EQ(p.dataOffset, rows[k].offset) << p.name;
        EXPECT_EQ(p.flags, rows[k].flags) << p.name;
        EXPECT_FALSE(p.flags & CCI_PF_HAS_DEFAULT) << p.name;
    }
    EXPECT_EQ(m.properties[PropResult + 1], nullptr);
    const CciPropertyInfo& type = *m.properties[PropType];
    // enumMax is the highest allowed value, not the number of texts: 2 for the three texts of
    // Type, 1 for the two of Action.
    EXPECT_EQ(type.enumMax, 2);
    EXPECT_EQ(type.defaultValue, 2);
    EXPECT_STREQ(type.enumTexts[0], "0 - UU Encode\\Decode");
    EXPECT_STREQ(type.enumTexts[1], "1 - XX Encode\\Decode");
    EXPECT_STREQ(type.enumTexts[2], "2 - AutoDetect");
    const CciPropertyInfo& action = *m.properties[PropAction];
    EXPECT_EQ(action.enumMax, 1);
    EXPECT_STREQ(action.enumTexts[0], "0 - Decode");
    EXPECT_STREQ(action.enumTexts[1], "1 - Encode");

    // Action and Result must be absent from this list, since both carry CCI_PF_NO_SHOW.
    std::vector<std::string> shown;
    for (auto* p : Host::designProperties(m))
        if (!(p->flags & CCI_PF_STANDARD)) shown.push_back(p->name);
    EXPECT_EQ(shown, (std::vector<std::string>{std::string(kPropInFile), std::string(kPropOutFile), std::string(kPropType),
                                         std::string(kPropOpen), std::string(kPropLinesPerFile)}));

    const CciEventInfo& e = *m.events[0];
    EXPECT_STREQ(e.name, "Message");
    EXPECT_EQ(e.paramCount, 2);
    EXPECT_EQ(e.paramWords, 4);
    EXPECT_EQ(e.paramKinds[0], CCI_PARAM_SHORT);
    EXPECT_EQ(e.paramKinds[1], CCI_PARAM_STRING);
    EXPECT_STREQ(e.profile, "MsgNum as integer, Msg as string");
    EXPECT_EQ(m.events[1], nullptr);
}

TEST_F(LinePakControl, DesignTimeDefaultsInTheDataBlock) {
    vbhost::Instance& pak = create(CCI_MODE_DESIGN);
    // Byte 8 is Type = 2, bytes 9 and 10 are Open = 0 and byte 11 is Action = 1. The zero string
    // slots in bytes 0 to 7 read back as empty strings.
    const std::uint8_t expected[16] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 1, 0xB6, 0x03, 0, 0}; // 950 = 0x03B6
    EXPECT_EQ(std::memcmp(pak.data(), expected, 16), 0);
    EXPECT_EQ(std::get<std::string>(get(pak, kPropInFile)), "");
    EXPECT_EQ(number(get(pak, kPropType)), 2);
    EXPECT_EQ(number(get(pak, kPropOpen)), 0);
    EXPECT_EQ(number(get(pak, kPropAction)), 1);
    EXPECT_EQ(number(get(pak, kPropLinesPerFile)), 950);
    EXPECT_EQ(number(get(pak, kPropResult)), 0);
    // rfind with position 0 is a prefix test, so whatever the host appends to the name is
    // accepted.
    EXPECT_EQ(pak.name().rfind("LinePak", 0), 0u);

    // What a designer saves: everything but Action.
    std::vector<std::string> names;
    // Result is saved although a designer does not show it, because saving follows
    // CCI_PF_SAVE_DATA and not CCI_PF_NO_SHOW. The name property in the first slot is not in the
    // list either.
    for (auto& s : Host::get().saveProperties(pak)) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Index", "Left", "Top", "Tag", std::string(kPropInFile),
                                               std::string(kPropOutFile), std::string(kPropType), std::string(kPropOpen),
                                               std::string(kPropLinesPerFile), std::string(kPropResult)}));
}

TEST_F(LinePakControl, LoadingASavedInstanceChangesNothing) {
    // The values differ from the design-time defaults, so a default written over a loaded value
    // would show. Result can be given here because loading is not a run-time write; the same
    // property is refused by the assignment at the end.
    vbhost::Instance& pak = create(CCI_MODE_RUN, {{std::string(kPropInFile), std::string("x.dat")}, {std::string(kPropType), 1}, {std::string(kPropOpen), -1},
                                                  {std::string(kPropLinesPerFile), 5}, {std::string(kPropResult), int{ResultDone}}});
    EXPECT_EQ(std::get<std::string>(get(pak, kPropInFile)), "x.dat");
    EXPECT_EQ(number(get(pak, kPropType)), 1);
    EXPECT_EQ(number(get(pak, kPropOpen)), -1);
    EXPECT_EQ(number(get(pak, kPropLinesPerFile)), 5);
    EXPECT_EQ(number(get(pak, kPropResult)), ResultDone);
    EXPECT_EQ(number(get(pak, kPropAction)), 0); // not saved, and the control sets nothing at run time
    EXPECT_THROW(set(pak, kPropResult, 1), HostError);
}

TEST_F(LinePakControl, ActionRunsAndItsOutcomeIsInResult) {
    vbhost::Instance& pak = saved();
    set(pak, kPropAction, 1); // empty InFile: no error for the assignment itself
    EXPECT_EQ(number(get(pak, kPropResult)), ResultNoInFile);
    EXPECT_EQ(number(get(pak, kPropAction)), 1);
    EXPECT_TRUE(fs::is_empty(dir_));

    set(pak, kPropAction, 2);
    // InFile is still empty, so getting ResultBadAction and not ResultNoInFile shows that the
    // action value is checked before the file name.
    EXPECT_EQ(number(get(pak, kPropResult)), ResultBadAction);
    EXPECT_EQ(number(get(pak, kPropAction)), 2);
    EXPECT_TRUE(fs::is_empty(dir_));
    // Only the low byte of the value is kept: 256 is 0, decode.
    set(pak, kPropAction, 256);
    EXPECT_EQ(number(get(pak, kPropAction)), 0);
    EXPECT_EQ(number(get(pak, kPropResult)), ResultNoInFile);

    // 136 bytes at 45 to a line make 4 lines, the last holding one byte. With 2 lines per file
    // that gives two parts, and the part number takes the place of the last letter of REPORT.
    linepak::test::writeFile("REPORT.DOC", linepak::test::randomBytes(45 * 3 + 1));
    set(pak, kPropInFile, "REPORT.DOC");
    set(pak, kPropLinesPerFile, 2);
    set(pak, kPropAction, 1);
    EXPECT_EQ(number(get(pak, kPropResult)), ResultDone);
    EXPECT_TRUE(fs::exists("REPOR1.UUE"));
    EXPECT_TRUE(fs::exists("REPOR2.UUE"));
}

TEST_F(LinePakControl, MessageEventCarriesNumberAndTextAndTakesTheReply) {
    vbhost::Instance& pak = saved();
    linepak::test::writeFile("in.bin", linepak::test::randomBytes(100));
    std::vector<std::pair<int, std::string>> seen;
    // The handler runs inside the assignment to Action, so `seen` is complete once that assignment
    // returns. Text written to the second argument goes back to the control as its reply.
    pak.onEvent([&](vbhost::Instance&, const CciEventInfo& e, std::vector<vbhost::EventArgument>& a) -> std::int16_t {
        EXPECT_STREQ(e.name, "Message");
        EXPECT_EQ(a[0].name, "MsgNum");
        EXPECT_EQ(a[1].name, "Msg");
        seen.emplace_back(a[0].number, a[1].text);
        if (a[0].number == MsgEncodeFile) a[1].text = "renamed.txt";
        a[0].number = 99; // ignored
        return 0;
    });
    set(pak, kPropInFile, "in.bin");
    set(pak, kPropAction, 1);
    EXPECT_EQ(number(get(pak, kPropResult)), ResultDone);
    EXPECT_TRUE(fs::exists("renamed.txt"));
    set(pak, kPropInFile, "renamed.txt");
    set(pak, kPropAction, 0);
    set(pak, kPropAction, 0); // setting it again runs again
    EXPECT_EQ(number(get(pak, kPropResult)), ResultDone);
    // The decode events name in.bin, not renamed.txt, because that name comes from the begin line,
    // which the encoder wrote from the input's name.
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{MsgEncodeFile, "in.UUE"}, {MsgDecodeFile, "in.bin"}, {MsgDecodeFile, "in.bin"}}));
}

TEST_F(LinePakControl, FailingHandlerStatusBecomesResultAndFilesAreClosed) {
    vbhost::Instance& pak = saved();
    linepak::test::writeFile("t.uue", "begin 644 out\n#0V%T\n`\nend\n");
    pak.onEvent([](vbhost::Instance&, const CciEventInfo&, std::vector<vbhost::EventArgument>&) -> std::int16_t {
        return 380;
    });
    // Counted just before the action, so that a difference afterwards can come only from the
    // decode.
    int before = openDescriptors();
    set(pak, kPropInFile, "t.uue");
    set(pak, kPropAction, 0);
    EXPECT_EQ(number(get(pak, kPropResult)), 380);
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_FALSE(fs::exists("out"));
    // The event is raised before any data is written, so the output kept after the refusal is
    // empty. It stays under the .partial name and the name from the begin line never appears.
    EXPECT_EQ(fs::file_size("out.partial"), 0u);
}

TEST_F(LinePakControl, LooksItsDataBlockUpAgainAfterEveryEvent) {
    // With this on, the host moves the instance's data during events, so a pointer into the block
    // kept across an event would be stale. The results below must still reach the block where it
    // is now.
    Host::get().setMoveDataDuringEvents(true);
    vbhost::Instance& pak = saved();
    std::string bytes = linepak::test::randomBytes(45 * 10);
    linepak::test::writeFile("REPORT.DOC", bytes);
    int events = 0;
    pak.onEvent([&](vbhost::Instance& self, const CciEventInfo&, std::vector<vbhost::EventArgument>&) -> std::int16_t {
        ++events;
        Host::get().setProperty(self, kPropLinesPerFile, 3); // seen by the running encoding from now on
        return 0;
    });
    set(pak, kPropInFile, "REPORT.DOC");
    set(pak, kPropLinesPerFile, 5);
    set(pak, kPropAction, 1);
    EXPECT_EQ(number(get(pak, kPropResult)), ResultDone);
    EXPECT_EQ(number(get(pak, kPropAction)), 1);
    // 5 lines in the first part, then 3 in each of the others.
    EXPECT_TRUE(fs::exists("REPOR3.UUE"));
    // Ten lines split as 5 + 3 + 2. The first event comes too late to change the first part; with
    // 3 from the start the split would be 3 + 3 + 3 + 1 and a fourth file would exist. With 5
    // throughout there would be only two.
    EXPECT_FALSE(fs::exists("REPOR4.UUE"));
    EXPECT_EQ(events, 3);

    // Decoding in a directory of its own keeps the original REPORT.DOC from being mistaken for the
    // result. The later parts must then be found beside the first one, in the parent directory,
    // not in the current one.
    fs::create_directory("out");
    fs::current_path("out");
    set(pak, kPropInFile, "../REPOR1.UUE");
    set(pak, kPropAction, 0);
    EXPECT_EQ(number(get(pak, kPropResult)), ResultDone);
    EXPECT_EQ(linepak::test::readFile("REPORT.DOC"), bytes);
}

TEST_F(LinePakControl, OpenHandsDecodedFilesToTheDesktopOnlyWhenMinusOne) {
    fs::path log = dir_ / "opened.log";
    fs::path script = dir_ / "opener.sh";
    // The script stands in for the desktop: each run appends the path it was given as one line of
    // the log, so the log counts the runs as well as naming the files.
    linepak::test::writeFile(script, "#!/bin/sh\necho \"$1\" >> '" + log.string() + "'\n");
    fs::permissions(script, fs::perms::owner_all);
    ::setenv("LINEPAK_OPENER", script.c_str(), 1);
    vbhost::Instance& pak = saved();
    // Two bodies in one file give two decoded files, hence two opener runs for one action. The
    // action is run once with Open at 1 and once at -1; only the second may leave lines in the
    // log.
    linepak::test::writeFile("two.uue", "begin 644 one\n#0V%T\n`\nend\nbegin 644 two\n#0V%T\n`\nend\n");
    set(pak, kPropInFile, "two.uue");
    set(pak, kPropOpen, 1);
    set(pak, kPropAction, 0);
    EXPECT_EQ(number(get(pak, kPropResult)), ResultDone);
    set(pak, kPropOpen, -1);
    set(pak, kPropAction, 0);
    ::unsetenv("LINEPAK_OPENER");
    // The opener runs on its own; wait for both of its runs to have written.
    std::string expected = (dir_ / "one").string() + "\n" + (dir_ / "two").string() + "\n";
    std::string got;
    // Waits at most 100 times 50 ms, about five seconds, and stops as soon as the log is long
    // enough. A log read half-written is shorter than expected and is simply read again.
    for (int i = 0; i < 100 && got.size() < expected.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        got = fs::exists(log) ? linepak::test::readFile(log) : "";
    }
    // Two detached runs may finish in either order.
    EXPECT_TRUE(got == expected || got == (dir_ / "two").string() + "\n" + (dir_ / "one").string() + "\n") << got;
}

} // namespace
