#pragma once
// What every record read from a file goes through before it is used: the
// handle fields are cleared (a stored handle means nothing) and every UTF-16
// field gets a terminator in its last unit.
#include "engine/project_records.h"

void sanitizePoolObjectRef(PoolObjectRef& ref);
void sanitizeFontSlot(FontSlot& slot);
void sanitizeMapLayer(MapLayerEntry& entry);
void sanitizeHeader(ProjectHeader& header);
void sanitizeRoutePoint(RoutePoint& point);
void sanitizeObjectRecord(ObjectRecord& record);
void sanitizeTextRecord(TextRecord& record);
void sanitizePreferences(Preferences& preferences);

// Copies for writing: the same record with every handle field 0.
ProjectHeader headerForWriting(const ProjectHeader& header);
RoutePoint pointForWriting(const RoutePoint& point);
ObjectRecord objectForWriting(const ObjectRecord& record);
TextRecord textForWriting(const TextRecord& record);
