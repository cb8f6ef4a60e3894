#pragma once
// What every record read from a file goes through before it is used: the
// handle fields are cleared (a stored handle means nothing), every UTF-16
// field gets a terminator in its last unit, and the numbers that the timing
// and the evaluation index with, convert or divide by are brought into range:
// an index or choice outside its table becomes "none" or a new project's
// value, a negative frame count or one below a frame a second a new
// project's, and key times and values finite and bounded.
#include "engine/project_records.h"

// Key values beyond this are no longitude, angle, percentage or range in
// metres; within it path lengths, tangents and products stay finite.
constexpr double KEY_VALUE_LIMIT = 1e9;

void sanitizePoolObjectRef(PoolObjectRef& ref);
void sanitizeFontSlot(FontSlot& slot);
void sanitizeMapLayer(MapLayerEntry& entry);
void sanitizeHeader(ProjectHeader& header);
void sanitizeRoutePoint(RoutePoint& point);
void sanitizeObjectRecord(ObjectRecord& record);
void sanitizeTextRecord(TextRecord& record);
void sanitizeTrackKey(TrackKey& key);
void sanitizePreferences(Preferences& preferences);

// Copies for writing: the same record with every handle field 0.
ProjectHeader headerForWriting(const ProjectHeader& header);
RoutePoint pointForWriting(const RoutePoint& point);
ObjectRecord objectForWriting(const ObjectRecord& record);
TextRecord textForWriting(const TextRecord& record);
