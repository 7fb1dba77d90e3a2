/*
 * Checks how a choice of file groups or typed text becomes a wildcard pattern, and which files
 * that pattern then lists. The select helper builds a choice from box captions, showFilesPattern
 * turns it into one semicolon-separated string, and the listing fixture passes that string to
 * EntryTable::read for the root of drive C. The first two tests compare strings only; the last one
 * needs its files created before it lists them.
 */
#include "browser/show_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/entry_table.h"
#include "browser_test_support.h"
#include "temp_drives.h"

namespace kvml::browser {
namespace {

ShowFilesChoice select(std::initializer_list<const char*> boxes) {
    ShowFilesChoice choice;
    choice.mode = ShowFilesMode::SelectFiles;
    for (const char* box : boxes) {
        const int i = fileGroupIndex(box);
        EXPECT_GE(i, 0) << box;
        // EXPECT_GE records a failure but does not return, so this guard keeps an unknown
        // caption's -1 from becoming a huge index.
        if (i >= 0) choice.checked[static_cast<std::size_t>(i)] = true;
    }
    return choice;
}

TEST(ShowFilesTest, PatternsOfTheThreeModes) {
    ShowFilesChoice all;
    all.typed = "ignored";
    EXPECT_EQ(showFilesPattern(all), "*.*");
    ShowFilesChoice typed{ShowFilesMode::TypeIn, {}, " *.exe;*.tx?;*.bmp "};
    // With every box checked as well, the typed text must still come back alone, its outer spaces
    // kept.
    typed.checked.fill(true);
    EXPECT_EQ(showFilesPattern(typed), " *.exe;*.tx?;*.bmp ");
    EXPECT_EQ(showFilesPattern(select({})), "");
    EXPECT_EQ(showFilesPattern(select({"Programs"})), "*.ex?;*.co?");
    EXPECT_EQ(showFilesPattern(select({"Databases"})), "*.d*");
    // Joined in the groups' order, not the order the boxes were checked in.
    EXPECT_EQ(showFilesPattern(select({"System files", "Movies", "Text files"})),
              "*.tx?;*.do?;*.me;*.;*.wri;*.avi;*.mpg;*.fli;*.mov;*.bat;*.sys;*.ini;*.dll;*.vbx");
}

TEST(ShowFilesTest, AllNineGroups) {
    ShowFilesChoice choice{ShowFilesMode::SelectFiles, {}, {}};
    choice.checked.fill(true);
    EXPECT_EQ(showFilesPattern(choice),
              "*.ex?;*.co?;*.zip;*.ar?;*.lz$;*.tan;*.zoo;*.pak;*.sit;*.tx?;*.do?;*.me;*.;*.wri;"
              "*.bmp;*.jpg;*.pic;*.?if;*.pcx;*.dib;*.tga;*.cut;*.img;*.lbm;*.mac;*.msp;*.gal;"
              "*.wav;*.voc;*.rol;*.cmf;*.mid;*.mod;*.avi;*.mpg;*.fli;*.mov;*.uue;*.mme;*.msg;*.d*;"
              "*.bat;*.sys;*.ini;*.dll;*.vbx");
    // Indices count from 0 in the order the patterns are joined, so Mail is the seventh group.
    EXPECT_EQ(fileGroupIndex("Mail (uue,mme)"), 6);
    EXPECT_EQ(fileGroupIndex("Nothing"), -1);
}

class ShowFilesListingTest : public dos::testing::TempDrives {
protected:
    // Names keep the table's order, so the expected lists check sorting and capitalisation as well
    // as the filter.
    std::vector<std::string> listed(const ShowFilesChoice& choice) {
        const EntryTable t = EntryTable::read("C:\\", showFilesPattern(choice));
        std::vector<std::string> out;
        for (std::size_t i = 0; i < t.size(); ++i) out.push_back(t.entry(i));
        return out;
    }
};

TEST_F(ShowFilesListingTest, WhatTheGroupsList) {
    testing::emptyFiles(c, {"readme", "read.me", "notes.txt", "letter.doc", "setup.exe", "run.com", "x.zip",
                            "y.arj", "pic.gif", "pic.tif", "data.dbf", "song.mid", "mail.uue", "win.ini"});
    using Names = std::vector<std::string>;
    // Readme has no extension and is matched by "*.".
    EXPECT_EQ(listed(select({"Text files"})), (Names{"Letter.doc", "Notes.txt", "Read.me", "Readme"}));
    EXPECT_EQ(listed(select({"Programs", "Compressed files"})), (Names{"Run.com", "Setup.exe", "X.zip", "Y.arj"}));
    EXPECT_EQ(listed(select({"Picture files"})), (Names{"Pic.gif", "Pic.tif"}));
    // "*.d*" takes any extension starting with d, so Letter.doc appears here as well as under Text
    // files.
    EXPECT_EQ(listed(select({"Databases"})), (Names{"Data.dbf", "Letter.doc"}));
    EXPECT_EQ(listed(select({"Sound files", "Mail (uue,mme)", "System files"})),
              (Names{"Mail.uue", "Song.mid", "Win.ini"}));
    // No box checked: the empty pattern lists every file.
    EXPECT_EQ(listed(select({})).size(), 14u);
}

}  // namespace
}  // namespace kvml::browser
