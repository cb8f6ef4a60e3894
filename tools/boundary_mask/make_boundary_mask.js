// Rasterises the borders between countries into an equirectangular coverage
// raster: one byte a pixel, 0 none to 255 full, row 0 at the north edge,
// column 0 at 180 degrees west. The borders are the arcs that two countries
// of world-atlas's TopoJSON share (Natural Earth data); coastlines, which only
// one country uses, are left out.
//
//   node make_boundary_mask.js <countries.json> cpp <out.cpp>
//       the 384 x 192 mask the map dialog tints its preview with, as C++
//   node make_boundary_mask.js <countries.json> raw <width> <height> <out>
//       a raster of any size as raw bytes, for the globe's mask layer
//   node make_boundary_mask.js <land.json> land <width> <height> <out>
//       the land of world-atlas's land topology filled, in the same raster
//       form, for the drawn base map
'use strict';

const fs = require('fs');

const LINE_WIDTH = 1.0;  // pixels, at every raster size

function fail(message) {
  process.stderr.write(`make_boundary_mask: ${message}\n`);
  process.exit(1);
}

// The arcs of the topology in degrees: each a list of [longitude, latitude].
function decodeArcs(topology) {
  const t = topology.transform;
  if (!t || !Array.isArray(topology.arcs)) fail('not a quantised TopoJSON topology');
  const [sx, sy] = t.scale;
  const [tx, ty] = t.translate;
  return topology.arcs.map((arc) => {
    let x = 0, y = 0;
    return arc.map(([dx, dy]) => {
      x += dx;
      y += dy;
      return [x * sx + tx, y * sy + ty];
    });
  });
}

// Indices of the arcs that two different countries use.
function sharedArcs(topology) {
  const countries = topology.objects && topology.objects.countries;
  if (!countries || !Array.isArray(countries.geometries)) fail('no countries object');
  const users = new Map();  // arc -> first country using it, or -1 once a second one does
  countries.geometries.forEach((geometry, country) => {
    const visit = (arcs) => {
      for (const item of arcs) {
        if (Array.isArray(item)) {
          visit(item);
          continue;
        }
        const arc = item < 0 ? ~item : item;
        const seen = users.get(arc);
        if (seen === undefined) users.set(arc, country);
        else if (seen !== country) users.set(arc, -1);
      }
    };
    if (geometry.arcs) visit(geometry.arcs);
  });
  return [...users].filter(([, user]) => user === -1).map(([arc]) => arc).sort((a, b) => a - b);
}

// Coverage of a line of LINE_WIDTH around every segment: a pixel whose centre
// lies within half the width is covered fully, and the coverage falls to 0
// over the next pixel. Overlapping lines keep the larger coverage.
function rasterise(lines, width, height) {
  const raster = new Uint8Array(width * height);
  const half = LINE_WIDTH / 2;
  const reach = half + 1;
  const toPixel = ([lon, lat]) => [((lon + 180) / 360) * width, ((90 - lat) / 180) * height];
  for (const line of lines) {
    for (let i = 1; i < line.length; ++i) {
      // A segment jumping across the date line would cross the whole map.
      if (Math.abs(line[i][0] - line[i - 1][0]) > 180) continue;
      const [ax, ay] = toPixel(line[i - 1]);
      const [bx, by] = toPixel(line[i]);
      const dx = bx - ax, dy = by - ay;
      const lengthSquared = dx * dx + dy * dy;
      const x0 = Math.max(0, Math.floor(Math.min(ax, bx) - reach));
      const x1 = Math.min(width - 1, Math.ceil(Math.max(ax, bx) + reach));
      const y0 = Math.max(0, Math.floor(Math.min(ay, by) - reach));
      const y1 = Math.min(height - 1, Math.ceil(Math.max(ay, by) + reach));
      for (let py = y0; py <= y1; ++py) {
        for (let px = x0; px <= x1; ++px) {
          const cx = px + 0.5, cy = py + 0.5;
          let t = lengthSquared > 0 ? ((cx - ax) * dx + (cy - ay) * dy) / lengthSquared : 0;
          t = Math.min(1, Math.max(0, t));
          const distance = Math.hypot(cx - (ax + t * dx), cy - (ay + t * dy));
          const coverage = Math.min(1, Math.max(0, half + 0.5 - distance));
          const value = Math.round(coverage * 255);
          const at = py * width + px;
          if (value > raster[at]) raster[at] = value;
        }
      }
    }
  }
  return raster;
}

// A ring crossing the date line jumps by about 360 degrees there: its
// longitudes are made continuous, a ring going once around the Earth
// (Antarctica) is closed over the pole, and the ring is given as the copies
// shifted by whole turns that reach into -180..180.
function unwrapRing(points) {
  const ring = [points[0].slice()];
  for (let i = 1; i < points.length; ++i) {
    let lon = points[i][0];
    const previous = ring[i - 1][0];
    while (lon - previous > 180) lon -= 360;
    while (lon - previous < -180) lon += 360;
    ring.push([lon, points[i][1]]);
  }
  const first = ring[0], last = ring[ring.length - 1];
  if (Math.abs(last[0] - first[0]) > 180) {
    const pole = ring.reduce((sum, p) => sum + p[1], 0) < 0 ? -90 : 90;
    ring.push([last[0], pole], [first[0], pole]);
  }
  let west = Infinity, east = -Infinity;
  for (const [lon] of ring) {
    west = Math.min(west, lon);
    east = Math.max(east, lon);
  }
  const copies = [];
  for (let shift = -720; shift <= 720; shift += 360)
    if (west + shift < 180 && east + shift > -180) copies.push(ring.map(([lon, lat]) => [lon + shift, lat]));
  return copies;
}

// The rings of the land's polygons in degrees, each closed.
function landRings(topology, arcs) {
  const land = topology.objects && topology.objects.land;
  if (!land) fail('no land object');
  const geometries = land.type === 'GeometryCollection' ? land.geometries : [land];
  const rings = [];
  const addRing = (ring) => {
    const points = [];
    for (const item of ring) {
      const arc = item < 0 ? arcs[~item].slice().reverse() : arcs[item];
      // Consecutive arcs share their joining point.
      points.push(...(points.length ? arc.slice(1) : arc));
    }
    if (points.length > 2) rings.push(...unwrapRing(points));
  };
  for (const geometry of geometries) {
    if (geometry.type === 'Polygon') geometry.arcs.forEach(addRing);
    else if (geometry.type === 'MultiPolygon') geometry.arcs.forEach((polygon) => polygon.forEach(addRing));
  }
  return rings;
}

// Coverage of the rings filled by the even-odd rule: each pixel row is
// sampled on SUBROWS lines, each line's spans covering the pixels they
// cross by the part of them they cover.
function fillRings(rings, width, height) {
  const SUBROWS = 4;
  const toPixel = ([lon, lat]) => [((lon + 180) / 360) * width, ((90 - lat) / 180) * height];
  const edges = [];
  for (const ring of rings) {
    for (let i = 0; i < ring.length; ++i) {
      const a = toPixel(ring[i]);
      const b = toPixel(ring[(i + 1) % ring.length]);
      if (a[1] === b[1]) continue;
      const [top, bottom] = a[1] < b[1] ? [a, b] : [b, a];
      edges.push({ y0: top[1], y1: bottom[1], x0: top[0], slope: (bottom[0] - top[0]) / (bottom[1] - top[1]) });
    }
  }
  edges.sort((p, q) => p.y0 - q.y0);
  const raster = new Uint8Array(width * height);
  const row = new Float64Array(width + 1);
  let next = 0;
  let active = [];
  for (let py = 0; py < height; ++py) {
    row.fill(0);
    for (let s = 0; s < SUBROWS; ++s) {
      const y = py + (s + 0.5) / SUBROWS;
      while (next < edges.length && edges[next].y0 <= y) active.push(edges[next++]);
      active = active.filter((e) => e.y1 > y);
      const crossings = active.filter((e) => e.y0 <= y).map((e) => e.x0 + (y - e.y0) * e.slope);
      crossings.sort((p, q) => p - q);
      for (let k = 0; k + 1 < crossings.length; k += 2) {
        const from = Math.max(0, Math.min(width, crossings[k]));
        const to = Math.max(0, Math.min(width, crossings[k + 1]));
        if (to <= from) continue;
        const first = Math.floor(from), last = Math.min(width - 1, Math.floor(to));
        if (first === last) {
          row[first] += to - from;
          continue;
        }
        row[first] += first + 1 - from;
        for (let x = first + 1; x < last; ++x) row[x] += 1;
        if (last < width) row[last] += to - last;
      }
    }
    for (let x = 0; x < width; ++x) raster[py * width + x] = Math.round(Math.min(1, row[x] / SUBROWS) * 255);
  }
  return raster;
}

function writeAtomically(path, data) {
  const temporary = `${path}.tmp${process.pid}`;
  fs.writeFileSync(temporary, data);
  fs.renameSync(temporary, path);
}

function cppSource(raster, width, height) {
  const rows = [];
  for (let y = 0; y < height; ++y) {
    const row = Array.from(raster.subarray(y * width, (y + 1) * width));
    rows.push(`    {${row.join(',')}},  // ${y}`);
  }
  return `// Generated by tools/boundary_mask/make_boundary_mask.js from world-atlas's
// countries-50m.json (Natural Earth): do not edit.
#include "maps/map_preview.h"

const std::uint8_t boundaryMask[BOUNDARY_MASK_ROWS][BOUNDARY_MASK_COLUMNS] = {
${rows.join('\n')}
};
static_assert(BOUNDARY_MASK_ROWS == ${height} && BOUNDARY_MASK_COLUMNS == ${width});
`;
}

function checkSize(width, height) {
  if (!Number.isInteger(width) || !Number.isInteger(height) || width < 1 || height < 1 || width > 65536 ||
      height > 65536)
    fail('the raster size must be whole numbers from 1 to 65536');
}

function main(args) {
  if (args.length < 3) fail('usage: make_boundary_mask.js <countries.json> cpp <out.cpp> | raw <width> <height> <out> | <land.json> land <width> <height> <out>');
  const topology = JSON.parse(fs.readFileSync(args[0], 'utf8'));
  const arcs = decodeArcs(topology);
  if (args[1] === 'land' && args.length === 5) {
    const width = Number(args[2]), height = Number(args[3]);
    checkSize(width, height);
    writeAtomically(args[4], fillRings(landRings(topology, arcs), width, height));
    return;
  }
  const lines = sharedArcs(topology).map((index) => arcs[index]);
  if (lines.length === 0) fail('no shared borders found');
  if (args[1] === 'cpp' && args.length === 3) {
    const width = 384, height = 192;
    writeAtomically(args[2], cppSource(rasterise(lines, width, height), width, height));
  } else if (args[1] === 'raw' && args.length === 5) {
    const width = Number(args[2]), height = Number(args[3]);
    checkSize(width, height);
    writeAtomically(args[4], rasterise(lines, width, height));
  } else {
    fail(`unknown output "${args[1]}"`);
  }
}

main(process.argv.slice(2));
