/*
 * Maps a font name to an installed family with bold and italic flags by searching a small fixed
 * table.
 */
#include "platform/graphics/FontTable.h"

#include <array>

namespace ui {

namespace {

// Nimbus Sans has Helvetica's metrics; Comic Neue is the installed handwriting face.
constexpr const char* kSans = "Nimbus Sans";
constexpr const char* kMarker = "Comic Neue";

struct Entry {
    const char* name;
    const char* family;
    bool bold;
    bool italic;
};

constexpr std::array kFaces{
    Entry{"Helvetica", kSans, false, false},         Entry{"Helvetica-Bold", kSans, true, false},
    Entry{"Helvetica-Oblique", kSans, false, true},  Entry{"Helvetica-BoldOblique", kSans, true, true},
    Entry{"MarkerFelt-Thin", kMarker, false, false}, Entry{"MarkerFelt-Wide", kMarker, true, false},
    Entry{"Marker Felt", kMarker, false, false},
};

}  // namespace

FontFace FontTable::faceFor(const std::string& name) {
    // Matching is exact and case-sensitive: "Helvetica-Bold" gives Nimbus Sans bold, while
    // "helvetica-bold" matches no row and falls through to the regular sans face.
    for (const Entry& e : kFaces)
        if (name == e.name) return {e.family, e.bold, e.italic};
    return {kSans, false, false};
}

}  // namespace ui
