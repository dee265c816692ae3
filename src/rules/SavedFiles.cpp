/*
 * Builds the numbered file entries on demand: cell 20 under "/Score" becomes "/Score20.txt". The
 * index is not range-checked, so callers keep within kScoreCells or kPins.
 */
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

}  // namespace vellary::rules::saved
