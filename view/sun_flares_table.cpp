// The built-in lens-flare elements, from the sun outwards along the axis.
// Colours are multiples of 1/128 and may exceed 1: the elements are added to
// the picture, so a colour above 1 brightens more.
#include <iterator>

#include "view/sun_flares.h"

namespace MRV {

// Row order sets the child order under the flare camera, while axisPosition alone sets the place
// on screen. FlareCallback multiplies the sun's screen position by -axisPosition: with the sun at
// x = 0.5, row 5 lands at about -0.335, across the centre, and row 19 at 0.6505, beyond the sun.
// Sizes count sun radii, so row 4 reaches 250 pixels from its middle when the sun's radius is 20
// pixels. A new row needs FLARE_ELEMENT_COUNT raised with it: a surplus row does not compile, and
// a shortage leaves trailing rows with a null file name.
const FlareElementRow kFlareElements[FLARE_ELEMENT_COUNT] = {
    /*  1 */ {u"gfx/flares/sun.png", -1.0, 0.9375, 1.8671875f, 1.8671875f, 1.8671875f, 0.3f},
    /*  2 */ {u"gfx/flares/aura.png", -1.0, 1.953125, 1.9140625f, 1.9140625f, 1.9140625f, 0.3f},
    /*  3 */ {u"gfx/flares/starring.png", -1.0, 4.4921875, 0.75f, 0.296875f, 0.3359375f, 0.3f},
    /*  4 */ {u"gfx/flares/star.png", -1.0, 12.5, 0.75f, 0.4609375f, 0.5f, 0.6f},
    /*  5 */ {u"gfx/flares/star.png", 0.6699, 0.675, 0.0f, 0.21875f, 1.765625f, 0.3f},
    /*  6 */ {u"gfx/flares/star.png", 0.2692, 0.25, 1.40625f, 2.828125f, 2.21875f, 0.3f},
    /*  7 */ {u"gfx/flares/star.png", -0.0112, 0.125, 0.875f, 2.1875f, 1.65625f, 0.3f},
    /*  8 */ {u"gfx/flares/pearl.png", 0.649, 0.775, 0.140625f, 0.453125f, 0.296875f, 0.3f},
    /*  9 */ {u"gfx/flares/pearl.png", 0.4696, 0.375, 0.375f, 0.21875f, 0.0f, 0.3f},
    /* 10 */ {u"gfx/flares/pearl.png", 0.4087, 0.925, 0.375f, 0.21875f, 0.0f, 0.3f},
    /* 11 */ {u"gfx/flares/pearl.png", -0.2003, 0.55, 0.65625f, 0.296875f, 0.0f, 0.3f},
    /* 12 */ {u"gfx/flares/pearl.png", -0.4103, 0.625, 0.0f, 0.140625f, 0.265625f, 0.3f},
    /* 13 */ {u"gfx/flares/pearl.png", -0.4503, 1.45, 0.0f, 0.0625f, 0.15625f, 0.3f},
    /* 14 */ {u"gfx/flares/pearl.png", -0.5112, 0.425, 0.078125f, 0.078125f, 0.21875f, 0.3f},
    /* 15 */ {u"gfx/flares/pearl.png", -1.496, 0.5, 0.140625f, 0.0625f, 0.0f, 0.3f},
    /* 16 */ {u"gfx/flares/pearl.png", -1.496, 1.25, 0.140625f, 0.0625f, 0.0f, 0.3f},
    /* 17 */ {u"gfx/flares/extend.png", 0.4487, 1.875, 0.53125f, 0.296875f, 0.0f, 0.3f},
    /* 18 */ {u"gfx/flares/extend.png", 1.0, 2.5, 0.21875f, 0.40625f, 0.0f, 0.3f},
    /* 19 */ {u"gfx/flares/extend.png", -1.301, 0.975, 0.15625f, 0.390625f, 0.203125f, 0.3f},
    /* 20 */ {u"gfx/flares/ring.png", 1.309, 0.475, 0.140625f, 0.0f, 0.265625f, 0.3f},
    /* 21 */ {u"gfx/flares/ring.png", 1.309, 4.875, 0.140625f, 0.25f, 0.078125f, 0.3f},
    /* 22 */ {u"gfx/flares/ring.png", 1.309, 5.0, 0.265625f, 0.0625f, 0.0f, 0.3f},
    /* 23 */ {u"gfx/flares/ring.png", -1.301, 0.95, 0.265625f, 0.0625f, 0.0f, 0.3f},
};
static_assert(std::size(kFlareElements) == FLARE_ELEMENT_COUNT);

}  // namespace MRV
