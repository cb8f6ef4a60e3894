// The 72 control groups, a row a group: its members as runs of ids. The
// effect blocks come first (each item editor's seven groups on its base id),
// then the pages' groups, page by page.
#include <iterator>

#include "panels/control_groups.h"

const ControlGroupRow controlGroups[] = {
    // ---- Effects of the free object (base 3000).
    /* GROUP_FREE_OBJECT_EFFECT_CHOICE */ {{{3000, 3000}}},
    /* GROUP_FREE_OBJECT_ROTATE_X */ {{{3001, 3004}}},
    /* GROUP_FREE_OBJECT_ROTATE_Y */ {{{3005, 3008}}},
    /* GROUP_FREE_OBJECT_ROTATE_Z */ {{{3009, 3012}}},
    /* GROUP_FREE_OBJECT_BOUNCE */ {{{3020, 3026}}},
    /* GROUP_FREE_OBJECT_SCALE */ {{{3030, 3037}}},
    /* GROUP_FREE_OBJECT_MOVE_AROUND */ {{{3040, 3046}}},
    // ---- Effects of the free text (base 3100).
    /* GROUP_FREE_TEXT_EFFECT_CHOICE */ {{{3100, 3100}}},
    /* GROUP_FREE_TEXT_ROTATE_X */ {{{3101, 3104}}},
    /* GROUP_FREE_TEXT_ROTATE_Y */ {{{3105, 3108}}},
    /* GROUP_FREE_TEXT_ROTATE_Z */ {{{3109, 3112}}},
    /* GROUP_FREE_TEXT_BOUNCE */ {{{3120, 3126}}},
    /* GROUP_FREE_TEXT_SCALE */ {{{3130, 3137}}},
    /* GROUP_FREE_TEXT_MOVE_AROUND */ {{{3140, 3146}}},
    // ---- Effects of the stopover object (base 3200).
    /* GROUP_STOPOVER_OBJECT_EFFECT_CHOICE */ {{{3200, 3200}}},
    /* GROUP_STOPOVER_OBJECT_ROTATE_X */ {{{3201, 3204}}},
    /* GROUP_STOPOVER_OBJECT_ROTATE_Y */ {{{3205, 3208}}},
    /* GROUP_STOPOVER_OBJECT_ROTATE_Z */ {{{3209, 3212}}},
    /* GROUP_STOPOVER_OBJECT_BOUNCE */ {{{3220, 3226}}},
    /* GROUP_STOPOVER_OBJECT_SCALE */ {{{3230, 3237}}},
    /* GROUP_STOPOVER_OBJECT_MOVE_AROUND */ {{{3240, 3246}}},
    // ---- Effects of the stopover text (base 3300).
    /* GROUP_STOPOVER_TEXT_EFFECT_CHOICE */ {{{3300, 3300}}},
    /* GROUP_STOPOVER_TEXT_ROTATE_X */ {{{3301, 3304}}},
    /* GROUP_STOPOVER_TEXT_ROTATE_Y */ {{{3305, 3308}}},
    /* GROUP_STOPOVER_TEXT_ROTATE_Z */ {{{3309, 3312}}},
    /* GROUP_STOPOVER_TEXT_BOUNCE */ {{{3320, 3326}}},
    /* GROUP_STOPOVER_TEXT_SCALE */ {{{3330, 3337}}},
    /* GROUP_STOPOVER_TEXT_MOVE_AROUND */ {{{3340, 3346}}},
    // ---- Effects of the head object (base 3400).
    /* GROUP_HEAD_OBJECT_EFFECT_CHOICE */ {{{3400, 3400}}},
    /* GROUP_HEAD_OBJECT_ROTATE_X */ {{{3401, 3404}}},
    /* GROUP_HEAD_OBJECT_ROTATE_Y */ {{{3405, 3408}}},
    /* GROUP_HEAD_OBJECT_ROTATE_Z */ {{{3409, 3412}}},
    /* GROUP_HEAD_OBJECT_BOUNCE */ {{{3420, 3426}}},
    /* GROUP_HEAD_OBJECT_SCALE */ {{{3430, 3437}}},
    /* GROUP_HEAD_OBJECT_MOVE_AROUND */ {{{3440, 3446}}},
    // ---- Route page.
    /* GROUP_STOPOVER */ {{{500, 503}, {505, 507}, {509, 511}, {513, 515}, {1502, 1502}, {1504, 1504}, {1992, 1992}, {1995, 1995}, {2500, 2507}}},
    /* GROUP_ROUTE_LINE */ {{{363, 369}, {373, 373}, {374, 374}}},
    /* GROUP_LINE_STYLE */ {{{2600, 2603}}},
    /* GROUP_LINE_STYLE_PARTS */ {{{2604, 2609}, {2611, 2616}}},
    // ---- Stopover object and stopover text.
    /* GROUP_STOPOVER_OBJECT */ {{{519, 524}, {545, 547}, {549, 549}, {1523, 1523}}},
    /* GROUP_STOPOVER_OBJECT_POSITION */ {{{526, 534}, {1527, 1527}, {1530, 1530}, {1532, 1532}}},
    /* GROUP_STOPOVER_OBJECT_VIEW */ {{{536, 544}, {548, 548}, {1535, 1535}, {1537, 1537}, {1539, 1539}}},
    /* GROUP_STOPOVER_OBJECT_FADE */ {{{800, 810}, {1802, 1802}, {1805, 1805}, {1807, 1807}}},
    /* GROUP_STOPOVER_TEXT */ {{{550, 553}, {583, 585}, {587, 587}}},
    /* GROUP_STOPOVER_TEXT_POSITION */ {{{565, 573}, {1568, 1570}}},
    /* GROUP_STOPOVER_TEXT_VIEW */ {{{574, 582}, {586, 586}, {1571, 1573}}},
    /* GROUP_STOPOVER_TEXT_FADE */ {{{554, 564}, {1556, 1556}, {1558, 1558}, {1561, 1561}}},
    // ---- Head object.
    /* GROUP_HEAD_OBJECT */ {{{588, 588}, {615, 619}, {638, 641}, {644, 644}}},
    /* GROUP_HEAD_OBJECT_POSITION */ {{{620, 628}}},
    /* GROUP_HEAD_OBJECT_VIEW */ {{{629, 637}, {643, 643}}},
    /* GROUP_HEAD_OBJECT_FADE */ {{{850, 857}, {1852, 1852}, {1855, 1855}}},
    // ---- Free objects and free texts.
    /* GROUP_FREE_OBJECT */ {{{898, 906}, {925, 927}, {929, 931}, {943, 943}, {944, 944}, {1904, 1904}}},
    /* GROUP_FREE_OBJECT_POSITION */ {{{907, 915}, {1907, 1907}, {1909, 1909}, {1911, 1911}}},
    /* GROUP_FREE_OBJECT_VIEW */ {{{916, 924}, {945, 945}, {1914, 1914}, {1916, 1916}, {1918, 1918}, {1945, 1945}}},
    /* GROUP_FREE_OBJECT_FADE */ {{{932, 942}}},
    /* GROUP_FREE_TEXT */ {{{946, 946}, {950, 950}, {952, 960}, {980, 982}, {3099, 3099}}},
    /* GROUP_FREE_TEXT_POSITION */ {{{961, 969}}},
    /* GROUP_FREE_TEXT_VIEW */ {{{947, 947}, {983, 991}}},
    /* GROUP_FREE_TEXT_FADE */ {{{948, 948}, {949, 949}, {971, 979}}},
    // ---- Texts page.
    /* GROUP_TEXT_DESIGN */ {{{700, 703}, {715, 721}}},
    // ---- Camera page.
    /* GROUP_CAMERA_TABS */ {{{319, 319}, {320, 320}}},
    /* GROUP_CAMERA_POSITION */ {{{321, 329}}},
    /* GROUP_CAMERA_ANGLE */ {{{330, 338}}},
    /* GROUP_SUN_TIME */ {{{339, 347}, {1514, 1514}, {1516, 1516}, {1518, 1518}}},
    /* GROUP_CAMERA_POINT_TIME */ {{{348, 359}, {1981, 1981}, {1982, 1982}, {1984, 1984}, {1985, 1985}}},
    /* GROUP_SUN_AND_STEREO */ {{{659, 659}, {660, 660}, {756, 759}}},
    // ---- Optical FX page.
    /* GROUP_GLOBAL_SIZE */ {{{250, 258}}},
    /* GROUP_LIGHT_AND_SHADOW */ {{{658, 658}, {665, 667}, {669, 681}}},
    /* GROUP_PARTICLE_AND_FLARE */ {{{668, 668}, {695, 698}}},
    /* GROUP_ORIENTATION_GUIDE */ {{{682, 694}, {860, 870}}},
    // ---- Tools page.
    /* GROUP_INVERT_ROUTE */ {{{770, 772}}},
    /* GROUP_COPY_ROUTE */ {{{780, 785}, {787, 787}}},
};
static_assert(std::size(controlGroups) == CONTROL_GROUP_COUNT);
