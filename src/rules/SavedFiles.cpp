#include "rules/SavedFiles.h"

namespace vellary::rules::saved {

namespace {

std::string IndexedName(std::string_view prefix, int k) {
    std::string name(prefix);
    name += std::to_string(k);
    name += ".txt";
    return name;
}

}  // namespace

SavedFile ScoreCellFile(int k, std::string_view prefix) {
    return {IndexedName(prefix, k), ValueForm::Mark, ""};
}

SavedFile PinFile(int k, std::string_view prefix) {
    return {IndexedName(prefix, k), ValueForm::Flag, "1"};
}

SavedFile LeavesFile(std::string_view cellPrefix) {
    std::string name(cellPrefix);
    constexpr std::string_view kScore = "Score";
    if (name.ends_with(kScore)) name.resize(name.size() - kScore.size());
    return {name + "Leaves.txt", ValueForm::Lines, ""};
}

}  // namespace vellary::rules::saved
