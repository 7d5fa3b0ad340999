#pragma once

namespace ui {

enum class TextAlignment { Left, Center, Right };

// Where a text that does not fit is broken or cut.
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

}  // namespace ui
