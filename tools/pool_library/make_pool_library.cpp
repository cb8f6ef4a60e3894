// Writes the sample object library below a data root's 3dpool folder and
// reads it back with the program's own reader: every category, object,
// style count, text (in all four languages) and thumbnail must come back,
// and every model must build, or the tool fails.
//
//   make_pool_library <data root>
#include "gui/ui_text.h"
#include "maps/pool_catalogue.h"
#include "maps/pool_object_loader.h"
#include "platform/utf16.h"
#include "scene/clw_model_loader.h"
#include "scene/object3d.h"
#include "tools/pool_library/sample_library.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

using poolsample::SampleCategory;
using poolsample::SampleObject;

// Shared by all checks: a mismatch only adds to it and checking goes on, so one run reports every
// difference before verify turns the count into a result.
int failures = 0;

void fail(const std::string& what) {
  std::fprintf(stderr, "make_pool_library: %s\n", what.c_str());
  ++failures;
}

// The two arrays run in step, so entry i of one must stay the language of entry i of the other.
// poolText picks its language from the global languageSetting, which is why that is switched
// before each read.
void checkText(int row, int id, const poolsample::Names& names, const std::string& what) {
  const int languages[4] = {LANGUAGE_GERMAN, LANGUAGE_ENGLISH, LANGUAGE_FRENCH, LANGUAGE_ITALIAN};
  const char* expected[4] = {names.german, names.english, names.french, names.italian};
  for (int i = 0; i < 4; ++i) {
    languageSetting = languages[i];
    if (utf16ToUtf8(poolText(row, id)) != expected[i]) fail(what + " reads \"" + utf16ToUtf8(poolText(row, id)) + "\"");
  }
  // The loop ends on Italian; put back a fixed language so that later text reads do not depend on
  // this check.
  languageSetting = LANGUAGE_ENGLISH;
}

void checkObject(int row, int index, const SampleCategory& category, const SampleObject& o) {
  const PoolObjectType* type = poolObjectTypeAt(row, index);
  const std::string what = std::string(category.name) + "/" + o.name;
  // Leaves at once, since everything below dereferences type. The later checks report and carry
  // on.
  if (!type || utf16ToUtf8(type->name) != o.name) return fail(what + " is not in the catalogue");
  if (type->styleCount != int(o.styles.size())) fail(what + " has " + std::to_string(type->styleCount) + " styles");
  if (((type->flags & POOL_OWN_POSITION) != 0) != o.ownPosition) fail(what + " has the wrong position flag");
  checkText(row, type->nameId, o.names, what + "'s name");
  // Style names are compared only in categories whose description value is 1. There the ids run on
  // from styleNameId: the watch tower, object 0 of its category, has its two names at 500 and 501.
  for (std::size_t n = 0; category.description == 1 && n < o.styles.size(); ++n)
    checkText(row, type->styleNameId + int(n), o.styles[n].names, what + "'s style name");
  if (!poolThumbnail(row, *type)) fail(what + " has no thumbnail");
  // An object with no styles, such as the car, is still built once, with style index 0.
  for (int style = 0; style < std::max(1, type->styleCount); ++style) {
    PoolModelRequest request;
    request.categoryFolder = poolCategories[row].path;
    request.objectName = type->name;
    request.flags = std::uint32_t(type->flags);
    request.styleIndex = style;
    // Starts as null so that the delete below is harmless if a failed build sets nothing.
    MRV::Object3D* model = nullptr;
    if (buildPoolModel(request, &model) != POOL_MODEL_MADE) fail(what + " does not build");
    delete model;
  }
}

int verify(const std::string& dataRoot) {
  MRV::installClwModelLoader();
  loadObjectLibrary(dataRoot);
  const auto& categories = poolsample::sampleCategories();
  if (poolCategoryCount != int(categories.size())) fail("the catalogue holds " + std::to_string(poolCategoryCount));
  // Bounded by both counts: if they differ, that is already reported, and only rows present on
  // both sides are compared.
  for (int row = 0; row < poolCategoryCount && row < int(categories.size()); ++row) {
    // The scan gives the files in name order, the table's own order.
    const SampleCategory& c = categories[std::size_t(row)];
    if (utf16ToUtf8(poolCategories[row].fileName) != c.fileName) fail(std::string(c.fileName) + " is not in its row");
    if (poolCategories[row].objectCount != int(c.objects.size())) fail(std::string(c.name) + " counts its objects wrongly");
    if (poolCategories[row].typeGroupCount != int(c.groups.size())) fail(std::string(c.name) + " counts its groups wrongly");
    checkText(row, poolCategories[row].productNameId, c.product, std::string(c.name) + "'s product name");
    // Group text ids start at 1, as writeCategory stores them.
    for (std::size_t g = 0; g < c.groups.size(); ++g)
      checkText(row, int(g) + 1, c.groups[g], std::string(c.name) + "'s group name");
    for (std::size_t i = 0; i < c.objects.size(); ++i) checkObject(row, int(i), c, c.objects[i]);
  }
  unloadObjectLibrary();
  return failures == 0 ? 0 : -1;
}

}  // namespace

// Exits with 2 for wrong usage, 1 if writing or checking fails, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pool_library <data root>\n");
    return 2;
  }
  std::string dataRoot = argv[1];
  // Paths are made by plain concatenation, so "data" must become "data/".
  if (dataRoot.empty() || dataRoot.back() != '/') dataRoot += '/';
  if (poolsample::writeSampleLibrary(dataRoot) != 0) return 1;
  return verify(dataRoot) == 0 ? 0 : 1;
}
