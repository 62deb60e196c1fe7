// The record-file notice on screens without the table's message bubble (the main menu and the
// language choice): a bubble of the same look near the bottom, dismissed by a tap or after
// ten seconds.
#ifndef ZARN_RECORD_NOTICE_VIEW_H
#define ZARN_RECORD_NOTICE_VIEW_H

#include "zge/Layer.h"

namespace zarn {

// Tag of the notice's layer.
constexpr int kRecordNoticeTag = 0x5a4e01;

// Adds the notice in `language` to `parent`, which fills a screen of `visible` size; returns
// the notice's layer, or null when it could not be built.
zge::Layer *AddRecordNoticeView(zge::Node *parent, int language, zge::Size visible);

} // namespace zarn

#endif
