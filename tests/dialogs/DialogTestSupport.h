// Shared helpers of the dialog tests: a recording delegate and node lookups.
#ifndef ZARN_TEST_DIALOG_SUPPORT_H
#define ZARN_TEST_DIALOG_SUPPORT_H

#include "ConfirmView.h"

#include "zge/Harness.h"
#include "zge/Node.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zarn_test {

struct RecordingDelegate : ConfirmViewDelegate
{
    std::vector<std::string> calls;
    void inquiryOk() override { calls.push_back("ok"); }
    void inquiryCancel() override { calls.push_back("cancel"); }
};

// Every node of type T below root, left to right by world position.
template <class T>
std::vector<T *> allOf(const zge::Harness &h, zge::Node *root)
{
    std::vector<T *> out;
    for (zge::Node *n : h.findAll([](zge::Node *x) { return dynamic_cast<T *>(x) != nullptr; }, root))
        out.push_back(dynamic_cast<T *>(n));
    std::stable_sort(out.begin(), out.end(),
                     [](T *a, T *b) { return zge::Harness::worldCenter(a).x < zge::Harness::worldCenter(b).x; });
    return out;
}

// The file name of the image a sprite, nine-slice or button (its normal background) shows;
// "" when none.
std::string imageOf(const zge::Node *node);

// Screenshots go to $ZARN_SCREENSHOT_DIR when set (for looking at them), else nowhere.
std::string screenshotPath(const std::string &name);

} // namespace zarn_test

#endif
