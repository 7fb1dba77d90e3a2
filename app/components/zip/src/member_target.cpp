/*
 * Joins the name check, the walk through the directories and the replacing write. The name is
 * checked before anything is created, so a refused one changes nothing on the disk. One tree
 * serves all calls on an object, which lets members in the same directory share its listing.
 */
#include "components/member_target.h"

#include <string>
#include <vector>

#include "components/zip_result.h"
#include "file_output.h"
#include "member_name.h"
#include "target_tree.h"

namespace kvml {

using namespace zipdetail;

struct MemberTarget::Tree {
    explicit Tree(const std::filesystem::path& directory) : tree(openDirectory(directory)) {}
    TargetTree tree;
};

MemberTarget::MemberTarget(const std::filesystem::path& directory) : tree_(std::make_unique<Tree>(directory)) {}
MemberTarget::~MemberTarget() = default;

bool MemberTarget::valid() const { return tree_->tree.valid(); }

int MemberTarget::writeFile(std::string_view storedName, const std::function<int(int fd)>& fill,
                            std::optional<std::time_t> modified, std::optional<mode_t> mode) {
    if (!valid()) return zipFileMissing;
    const auto parts = safeMemberPath(storedName);
    // A name such as "./" has no parts, and taking end() - 1 below needs at least one.
    if (!parts || parts->empty()) return zipMemberSkipped;
    const std::vector<std::string> directories(parts->begin(), parts->end() - 1);
    const DirectoryFd dir = tree_->tree.enter(directories);
    if (!dir.valid()) return zipWriteFailed;
    ReplaceOptions options;
    options.modified = modified;
    options.mode = mode;
    // Looked up before writing, so that the rename replaces a file spelt in another case instead
    // of adding a second one.
    const std::string file = tree_->tree.spelling(dir, parts->back());
    const int result = writeReplacing(dir, file, fill, options);
    if (result == zipOk) tree_->tree.added(dir, file);
    return result;
}

int MemberTarget::makeDirectory(std::string_view storedName) {
    if (!valid()) return zipFileMissing;
    const auto parts = safeMemberPath(storedName);
    if (!parts) return zipMemberSkipped;
    // Here "./" means the target itself, which is already open.
    if (parts->empty()) return zipOk;
    return tree_->tree.enter(*parts).valid() ? zipOk : zipWriteFailed;
}

}  // namespace kvml
