#pragma once

namespace render {

// Gives back to the system the memory drawing no longer uses, for a window that goes still
// after work: the allocator's free pages, and the pages of font files that FreeType and
// HarfBuzz read. Both map whole font files and keep every page they touched (and the kernel
// maps pages around each one read); the glyphs drawn are cached by then, so a page is needed
// again only for a glyph not drawn yet, and comes back from the page cache without reading
// the disk. Takes a millisecond or so; main thread only.
void releaseIdleMemory();

}  // namespace render
