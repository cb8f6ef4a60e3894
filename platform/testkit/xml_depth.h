#pragma once
// How deep the elements of a TinyXML tree nest, walked without recursion (the
// trees measured here are the ones too deep for recursion).
#include <tinyxml.h>

#include <algorithm>
#include <utility>
#include <vector>

inline int xmlElementDepth(const TiXmlNode* root) {
  int deepest = 0;
  std::vector<std::pair<const TiXmlNode*, int>> open{{root, 0}};
  while (!open.empty()) {
    const auto [node, depth] = open.back();
    open.pop_back();
    deepest = std::max(deepest, depth);
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
      open.push_back({child, child->ToElement() ? depth + 1 : depth});
  }
  return deepest;
}
