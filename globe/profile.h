#pragma once
// The tiling profile of the map: global geodetic, 2 x 1 tiles at level 0,
// in the geographic WGS84 reference.
#include <osg/Referenced>
#include <osg/ref_ptr>

#include "globe/spatial_reference.h"
#include "globe/tile_key.h"

namespace globe {

class Profile : public osg::Referenced {
 public:
  static const Profile* globalGeodetic();
  const SpatialReference* getSRS() const { return SpatialReference::wgs84(); }
  void getNumTiles(int level, unsigned& columns, unsigned& rows) const {
    columns = unsigned(tileColumns(level));
    rows = unsigned(tileRows(level));
  }

 protected:
  ~Profile() override = default;
};

inline const Profile* Profile::globalGeodetic() {
  static const osg::ref_ptr<Profile> instance = new Profile;
  return instance.get();
}

}  // namespace globe
