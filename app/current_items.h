#pragma once
// The items the side-panel pages edit: the current point of the current
// route, the current free object and text. Each is none while its index
// names no record in use.
#include "engine/project_records.h"

RoutePoint* currentRoutePoint();
ObjectRecord* currentFreeObject();
TextRecord* currentFreeText();
// The counts of records in use, held within their tables.
int freeObjectCount();
int freeTextCount();
