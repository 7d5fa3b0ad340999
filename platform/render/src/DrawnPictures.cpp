/*
 * Keeps the drawn pixels of opaque pictures so a later drawing can be stood in for. placeOf
 * decides whether and where a copy may replace drawing. copy pastes the kept pixels of a place's
 * inside, and clipToEdges limits the rest of the drawing to the partly covered border. noteDrawn
 * and endFrame keep and forget entries frame by frame. Entries match by picture pointer, matrix
 * and rectangles, and each holds a reference to its picture so that pointer stays valid.
 */
#include "DrawnPictures.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace render {

namespace {

bool withinInts(double value) {
    // Keeps device coordinates within half the int range, so the ceil and floor casts below and
    // sums like x plus width cannot overflow.
    return std::abs(value) < std::numeric_limits<int>::max() / 2;
}

}  // namespace

bool DrawnPictures::Place::sameAs(const Place& other) const {
    // The outer box and the whole flag are not compared.
    return picture == other.picture && matrix == other.matrix && rect == other.rect &&
           x == other.x && y == other.y && width == other.width && height == other.height;
}

DrawnPictures::~DrawnPictures() {
    for (auto& entry : entries_) release(entry);
}

std::optional<DrawnPictures::Place> DrawnPictures::placeOf(cairo_t* cr, cairo_surface_t* picture,
                                                           ui::Rect rect, double opacity) {
    // Any opacity below 1 blends with what lies below, so only full-strength opaque pictures
    // qualify.
    if (opacity < 1 || cairo_image_surface_get_format(picture) != CAIRO_FORMAT_RGB24) return {};
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Only scaling and translation pass. Any shear, rotation, flipped or zero scale is refused,
    // and so is NaN, through the negated tests.
    if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return {};
    double left = rect.x(), top = rect.y(), right = rect.maxX(), bottom = rect.maxY();
    cairo_user_to_device(cr, &left, &top);
    cairo_user_to_device(cr, &right, &bottom);
    if (!withinInts(left) || !withinInts(top) || !withinInts(right) || !withinInts(bottom)) {
        return {};
    }
    Place place;
    place.picture = picture;
    place.matrix = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    place.rect = {rect.x(), rect.y(), rect.width(), rect.height()};
    // The inside rounds inward and the outer box outward. Edges at 10.3 and 50.7 give inside x 11,
    // width 39 and outer x 10, width 41.
    place.x = static_cast<int>(std::ceil(left));
    place.y = static_cast<int>(std::ceil(top));
    place.width = static_cast<int>(std::floor(right)) - place.x;
    place.height = static_cast<int>(std::floor(bottom)) - place.y;
    // A rectangle without one whole pixel inside has nothing to copy.
    if (place.width <= 0 || place.height <= 0) return {};
    place.outerX = static_cast<int>(std::floor(left));
    place.outerY = static_cast<int>(std::floor(top));
    place.outerWidth = static_cast<int>(std::ceil(right)) - place.outerX;
    place.outerHeight = static_cast<int>(std::ceil(bottom)) - place.outerY;
    // The clip over the inside: cairo lists it only when it is whole-pixel boxes there, which
    // cover each pixel wholly or not at all.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, place.x, place.y, place.width, place.height);
    cairo_clip(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    // A clip cairo cannot list as rectangles fails here, and then no place is offered.
    bool boxes = clip->status == CAIRO_STATUS_SUCCESS;
    double area = 0;
    for (int i = 0; boxes && i < clip->num_rectangles; ++i) {
        area += clip->rectangles[i].width * clip->rectangles[i].height;
    }
    cairo_rectangle_list_destroy(clip);
    cairo_restore(cr);
    if (!boxes) return {};
    // The listed boxes lie within the inside, so only an equal area means every inside pixel is
    // drawn. A partly clipped place is still returned, but noteDrawn never keeps its pixels.
    place.whole = area == static_cast<double>(place.width) * place.height;
    return place;
}

void DrawnPictures::clipToEdges(cairo_t* cr, const Place& place) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // The boxes go in device pixels; the caller's matrix comes back afterwards, while the clip
    // stays on cr.
    cairo_identity_matrix(cr);
    int left = place.outerX, right = place.outerX + place.outerWidth;
    int top = place.outerY, bottom = place.outerY + place.outerHeight;
    int insideBottom = place.y + place.height, insideRight = place.x + place.width;
    // Four boxes around the inside, meeting nowhere.
    cairo_rectangle(cr, left, top, right - left, place.y - top);
    cairo_rectangle(cr, left, insideBottom, right - left, bottom - insideBottom);
    cairo_rectangle(cr, left, place.y, place.x - left, place.height);
    cairo_rectangle(cr, insideRight, place.y, right - insideRight, place.height);
    cairo_clip(cr);
    cairo_set_matrix(cr, &matrix);
}

DrawnPictures::Entry* DrawnPictures::find(const Place& place) {
    for (auto& entry : entries_) {
        if (entry.place.sameAs(place)) return &entry;
    }
    return nullptr;
}

bool DrawnPictures::copy(cairo_t* cr, const Place& place, uint64_t frame) {
    Entry* entry = find(place);
    if (!entry || !entry->pixels) return false;
    // Refreshed so that endFrame keeps this entry.
    entry->frame = frame;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, entry->pixels, place.x, place.y);
    cairo_rectangle(cr, place.x, place.y, place.width, place.height);
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

void DrawnPictures::noteDrawn(cairo_t* cr, const Place& place, uint64_t frame) {
    Entry* entry = find(place);
    if (!entry) {
        Entry added;
        added.place = place;
        cairo_surface_reference(place.picture);
        added.frame = frame;
        entries_.push_back(added);
        return;
    }
    // Counts as in a row when drawn last frame or already this frame. A first sighting only
    // records the place, so pixels come from the second drawing.
    bool inARow = entry->frame + 1 == frame || entry->frame == frame;
    entry->frame = frame;
    if (entry->pixels || !inARow || !place.whole) return;
    size_t bytes = static_cast<size_t>(place.width) * static_cast<size_t>(place.height) * 4;
    // A 1000×800 inside needs 3,200,000 bytes. If that overruns the budget, the entry stays
    // without pixels and draws as usual.
    if (bytes_ + bytes > kBudgetBytes) return;
    entry->pixels = copyOut(cr, place);
    if (entry->pixels) bytes_ += bytes;
}

cairo_surface_t* DrawnPictures::copyOut(cairo_t* cr, const Place& place) const {
    // Read from the picture being drawn into, when its pixels lie where the device
    // coordinates say.
    cairo_surface_t* target = cairo_get_group_target(cr);
    // Only an image target can be read directly, in a format with 4 bytes a pixel and no device
    // offset, so device coordinates index its data.
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
    cairo_format_t format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return nullptr;
    double offsetX = 0, offsetY = 0;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    if (offsetX != 0 || offsetY != 0 || place.x < 0 || place.y < 0 ||
        place.x + place.width > cairo_image_surface_get_width(target) ||
        place.y + place.height > cairo_image_surface_get_height(target)) {
        return nullptr;
    }
    cairo_surface_flush(target);
    const unsigned char* from = cairo_image_surface_get_data(target);
    if (!from) return nullptr;
    cairo_surface_t* pixels =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, place.width, place.height);
    if (cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pixels);
        return nullptr;
    }
    cairo_surface_flush(pixels);
    unsigned char* to = cairo_image_surface_get_data(pixels);
    int fromStride = cairo_image_surface_get_stride(target);
    int toStride = cairo_image_surface_get_stride(pixels);
    // Every pixel drawn is opaque, so its colour bytes are the same read as RGB24.
    for (int row = 0; row < place.height; ++row) {
        // Strides may differ between the two surfaces, so each row is copied on its own.
        std::memcpy(to + static_cast<size_t>(row) * toStride,
                    from + static_cast<size_t>(place.y + row) * fromStride + place.x * 4,
                    static_cast<size_t>(place.width) * 4);
    }
    cairo_surface_mark_dirty(pixels);
    return pixels;
}

void DrawnPictures::endFrame(uint64_t frame) {
    // An entry not drawn in `frame` is released and dropped, its bytes returned to the budget.
    std::erase_if(entries_, [&](Entry& entry) {
        if (entry.frame == frame) return false;
        release(entry);
        return true;
    });
}

void DrawnPictures::clear() {
    for (auto& entry : entries_) release(entry);
    entries_.clear();
}

void DrawnPictures::release(Entry& entry) {
    if (entry.pixels) {
        // Subtracts the same width×height×4 that noteDrawn added, keeping bytes_ matched to the
        // kept pixels.
        bytes_ -= static_cast<size_t>(entry.place.width) * entry.place.height * 4;
        cairo_surface_destroy(entry.pixels);
        entry.pixels = nullptr;
    }
    if (entry.place.picture) cairo_surface_destroy(entry.place.picture);
    entry.place.picture = nullptr;
}

}  // namespace render
