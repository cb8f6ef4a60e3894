// The Tools page: inverting a route's course, and copying or shifting a
// route onto another. The page shows the tools' controls only; their
// toggles and choices keep whatever the user set last.
#include "panels/control_groups.h"
#include "panels/page_idioms.h"
#include "panels/side_panel_pages.h"

namespace panels {

namespace {
constexpr int TEXT_START_ACTION = 757;
}  // namespace

void drawInvertRoutePage() {
  groupFrame(61, 80);
  groupFrame(145, 52);
  groupHeading(750, 68);
  groupHeading(TEXT_START_ACTION, 152);
  caption(1771, 760);
  caption(1772, 761);
  showInvertRouteControls(1);
}

void drawCopyRoutePage() {
  groupFrame(61, 192);
  groupFrame(257, 52);
  groupHeading(752, 68);
  groupHeading(TEXT_START_ACTION, 264);
  caption(1780, 753);
  caption(1783, 759);
  caption(1784, 760);
  caption(1785, 761);
  caption(1781, 755);
  caption(1782, 756);
  showCopyRouteControls(1);
}

}  // namespace panels
