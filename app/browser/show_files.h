// The show-files page: the file-type filter that sets the hidden file list's pattern.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "art/art.h"

namespace kvml::browser {

enum class ShowFilesMode { AllFiles, SelectFiles, TypeIn };

// The page's texts.
inline constexpr std::string_view kShowFilesTitle = "Show files...";
inline constexpr std::string_view kAllFilesOption = "All Files";
inline constexpr std::string_view kSelectFilesOption = "Select files";
inline constexpr std::string_view kTypeInOption = "Type in...";
inline constexpr std::string_view kTypeInHelp =
    "Type in the extension(s) of the types of files you wish to have shown in the file list.";
inline constexpr std::string_view kTypeInExample = "Example: *.exe;*.tx?;*.bmp";
inline constexpr std::string_view kShowFilesHint = "Select files to view by type or extension";

// One check box of "Select files": its caption, the patterns it adds (each ending in ";") and its
// small picture.
struct FileGroup {
    std::string_view box;
    std::string_view patterns;
    art::Id picture;
};

inline constexpr std::size_t kFileGroupCount = 9;

// The groups in the order their patterns are joined (the page may place the boxes otherwise).
inline constexpr std::array<FileGroup, kFileGroupCount> kFileGroups{{
    {"Programs", "*.ex?;*.co?;", art::Id::RowProgram},
    {"Compressed files", "*.zip;*.ar?;*.lz$;*.tan;*.zoo;*.pak;*.sit;", art::Id::RowArchive},
    {"Text files", "*.tx?;*.do?;*.me;*.;*.wri;", art::Id::RowText},
    {"Picture files", "*.bmp;*.jpg;*.pic;*.?if;*.pcx;*.dib;*.tga;*.cut;*.img;*.lbm;*.mac;*.msp;*.gal;",
     art::Id::RowPicture},
    {"Sound files", "*.wav;*.voc;*.rol;*.cmf;*.mid;*.mod;", art::Id::RowSound},
    {"Movies", "*.avi;*.mpg;*.fli;*.mov;", art::Id::RowMovie},
    {"Mail (uue,mme)", "*.uue;*.mme;*.msg;", art::Id::RowMail},
    {"Databases", "*.d*;", art::Id::RowDatabase},
    {"System files", "*.bat;*.sys;*.ini;*.dll;*.vbx;", art::Id::RowSystem},
}};

// What the page's OK takes: the option chosen, the boxes checked (by kFileGroups' order) and the
// typed text.
struct ShowFilesChoice {
    ShowFilesMode mode = ShowFilesMode::AllFiles;
    std::array<bool, kFileGroupCount> checked{};
    std::string typed;
};

// The pattern that OK sets: "*.*" for all files, the typed text unchanged, or the checked groups
// joined in order without the last ";" ("" when no box is checked, which lists every file).
std::string showFilesPattern(const ShowFilesChoice& choice);

// The index in kFileGroups of the box with that caption, -1 for none.
int fileGroupIndex(std::string_view box);

}  // namespace kvml::browser
