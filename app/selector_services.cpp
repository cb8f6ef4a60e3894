/*
 * Supplies the default dialogs and line style rebuild through a replaceable global set of
 * functions.
 */
#include "app/selector_services.h"

#include "engine/document.h"
#include "gui/color_requester.h"
#include "gui/text_input.h"
#include "view/route_style_setup.h"

namespace {
// Binds the global projectHeader, so callers pass only the style.
void rebuildProjectLineStyle(int lineStyle) { MRV::buildRouteStyle(projectHeader, lineStyle); }
}  // namespace

SelectorServices defaultSelectorServices() { return {::showTextInput, ::showColorRequester, rebuildProjectLineStyle}; }

SelectorServices selectorServices = defaultSelectorServices();
