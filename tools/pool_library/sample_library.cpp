// The sample library's catalogue and its writer.
//
// Sections: the catalogue; stored forms; writing one category; writing the
// library.
#include "tools/pool_library/sample_library.h"

#include "maps/pool_file_format.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/utf16.h"
#include "tools/pool_library/pool_file_writer.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace poolsample {

namespace {

// ------------------------------------------------------------------ the catalogue

constexpr unsigned COLOUR_FIRST = 0x1, COLOUR_SECOND = 0x2, BACK_FACES = 0x4, FIXED_SIDE = 0x10;
constexpr unsigned PARTICLES = 0x4000, IMPORT_ALL = 0x40000, SHARED_STYLES = 0x80000;

// SampleStyle holds a plain function pointer without parameters, so each of these fixes the
// argument of a shared generator.
TextureImage cityLivery() { return liveryTexture(LIVERY_CITY); }
TextureImage coachLivery() { return liveryTexture(LIVERY_COACH); }
TextureImage schoolLivery() { return liveryTexture(LIVERY_SCHOOL); }
TextureImage whiteHull() { return hullTexture(HULL_WHITE); }
TextureImage navyHull() { return hullTexture(HULL_NAVY); }
TextureImage stone() { return wallTexture(MASONRY_STONE); }
TextureImage brick() { return wallTexture(MASONRY_BRICK); }
TextureImage plaster() { return wallTexture(MASONRY_PLASTER); }
TextureImage timber() { return wallTexture(MASONRY_TIMBER); }
TextureImage summer() { return leafTexture(FOLIAGE_SUMMER); }
TextureImage autumn() { return leafTexture(FOLIAGE_AUTUMN); }

// The same for SampleObject's model pointer, which takes no parameters either.
Mesh house1() { return houseModel(1); }
Mesh house2() { return houseModel(2); }
Mesh house3() { return houseModel(3); }
Mesh house4() { return houseModel(4); }
Mesh house5() { return houseModel(5); }
Mesh house6() { return houseModel(6); }
Mesh house7() { return houseModel(7); }
Mesh bush1() { return bushModel(1); }
Mesh bush2() { return bushModel(2); }

// One named style without a texture: the object counts one style and gets its info.txt, but no
// picture file.
const SampleStyle PLAIN = {{"Standard", "Standard", "Standard", "Standard"}, nullptr};
// The order matters: an entry's position gives its folder number and its text id, and the first
// one is shown on the thumbnail. These lists are filled during start-up, so sampleCategories must
// not be called from another file's static initialiser, which might run earlier.
const std::vector<SampleStyle> HOUSE_STYLES = {
    {{"Verputzt", "Plastered", "Crépi", "Intonacato"}, plaster},
    {{"Backstein", "Brick", "Brique", "Mattoni"}, brick},
    {{"Fachwerk", "Timber frame", "Colombages", "Graticcio"}, timber},
};
const std::vector<SampleStyle> BUSH_STYLES = {
    {{"Sommer", "Summer", "Été", "Estate"}, summer},
    {{"Herbst", "Autumn", "Automne", "Autunno"}, autumn},
};

// Fills in what all houses share. Group 1 is the second entry of the category's groups, "Houses",
// as groups count from 0 here while their text ids count from 1. The default place is the same for
// every house; lon and lat go only to the position file.
SampleObject house(const char* name, Mesh (*model)(), Names names, double lon, double lat) {
  return {name, 1, IMPORT_ALL | SHARED_STYLES, 9.93f, 49.79f, names, model, "walls.tga", HOUSE_STYLES, true, lon, lat};
}

// An object's position in its list is its index, from which the thumbnail, name and style text ids
// are derived. Inserting or moving an object therefore shifts the ids of those after it, in the
// category file and the resource files alike.
std::vector<SampleCategory> makeCategories() {
  std::vector<SampleCategory> c;
  c.push_back({"vehicles.mrv", "Vehicles", 0, "vehicles", 9101,
               {"Fahrzeuge", "Vehicles", "Véhicules", "Veicoli"},
               {{"Straßenfahrzeuge", "Road vehicles", "Véhicules routiers", "Veicoli stradali"},
                {"Luft und See", "Air and sea", "Air et mer", "Aria e mare"}},
               {
                   {"car", 0, COLOUR_FIRST, 8.55f, 47.37f, {"Auto", "Car", "Voiture", "Automobile"}, carModel,
                    nullptr, {}, false, 0, 0},
                   {"van", 0, COLOUR_SECOND | BACK_FACES, 8.55f, 47.37f,
                    {"Lieferwagen", "Van", "Fourgon", "Furgone"}, vanModel, nullptr, {}, false, 0, 0},
                   {"bus", 0, 0, 8.55f, 47.37f, {"Bus", "Bus", "Autobus", "Autobus"}, busModel, "livery.tga",
                    {{{"Stadtbus", "City bus", "Bus urbain", "Autobus urbano"}, cityLivery},
                     {{"Reisebus", "Coach", "Autocar", "Pullman"}, coachLivery},
                     {{"Schulbus", "School bus", "Bus scolaire", "Scuolabus"}, schoolLivery}},
                    false, 0, 0},
                   {"airliner", 1, PARTICLES, 8.56f, 47.45f, {"Flugzeug", "Airliner", "Avion de ligne", "Aereo di linea"},
                    planeModel, nullptr, {PLAIN}, false, 0, 0},
                   {"ferry", 1, PARTICLES, 8.54f, 47.36f, {"Fähre", "Ferry", "Ferry", "Traghetto"}, boatModel,
                    "hull.tga",
                    {{{"Weiß", "White", "Blanc", "Bianco"}, whiteHull},
                     {{"Marineblau", "Navy blue", "Bleu marine", "Blu marino"}, navyHull}},
                    false, 0, 0},
               }});
  // The only category here with description 1, and the only one whose objects have their own
  // positions, so it alone gets a position file.
  c.push_back({"landmarks.mrv", "Landmarks", 1, "landmarks", 9102,
               {"Sehenswürdigkeiten", "Landmarks", "Monuments", "Monumenti"},
               {{"Türme", "Towers", "Tours", "Torri"}, {"Häuser", "Houses", "Maisons", "Case"}},
               {
                   {"watchtower", 0, FIXED_SIDE, 0, 0, {"Wachturm", "Watch tower", "Tour de guet", "Torre di guardia"},
                    towerModel, "walls.tga",
                    {{{"Naturstein", "Stone", "Pierre", "Pietra"}, stone}, {{"Backstein", "Brick", "Brique", "Mattoni"}, brick}},
                    true, 9.9342, 49.7896},
                   {"lighthouse", 0, FIXED_SIDE, 0, 0, {"Leuchtturm", "Lighthouse", "Phare", "Faro"}, lighthouseModel,
                    nullptr, {PLAIN}, true, 8.1125, 53.7267},
                   house("house_01", house1, {"Wohnhaus", "Town house", "Maison de ville", "Casa di città"}, 9.9290, 49.7920),
                   house("house_02", house2, {"Stadthaus", "Narrow house", "Maison étroite", "Casa stretta"}, 9.9301, 49.7921),
                   house("house_03", house3, {"Bauernhaus", "Farmhouse", "Ferme", "Cascina"}, 9.9312, 49.7919),
                   house("house_04", house4, {"Turmhaus", "Tower house", "Maison-tour", "Casa torre"}, 9.9323, 49.7922),
                   house("house_05", house5, {"Scheune", "Barn", "Grange", "Fienile"}, 9.9334, 49.7918),
                   house("house_06", house6, {"Reihenhaus", "Row house", "Maison en rangée", "Casa a schiera"}, 9.9345, 49.7921),
                   house("house_07", house7, {"Giebelhaus", "Gable house", "Maison à pignon", "Casa a capanna"}, 9.9356, 49.7920),
               }});
  c.push_back({"nature.mrv", "Nature", 0, "nature", 9103,
               {"Natur", "Nature", "Nature", "Natura"},
               {{"Bäume", "Trees", "Arbres", "Alberi"},
                {"Sträucher und Steine", "Bushes and rocks", "Buissons et rochers", "Cespugli e rocce"}},
               {
                   {"fir", 0, IMPORT_ALL, 10.0f, 47.5f, {"Tanne", "Fir", "Sapin", "Abete"}, firModel, nullptr, {PLAIN},
                    false, 0, 0},
                   {"oak", 0, IMPORT_ALL, 10.0f, 47.5f, {"Eiche", "Oak", "Chêne", "Quercia"}, oakModel, nullptr, {PLAIN},
                    false, 0, 0},
                   {"rock", 1, 0, 10.0f, 47.5f, {"Fels", "Rock", "Rocher", "Roccia"}, rockModel, nullptr, {PLAIN}, false,
                    0, 0},
                   {"bush_01", 1, SHARED_STYLES, 10.0f, 47.5f, {"Busch", "Bush", "Buisson", "Cespuglio"}, bush1,
                    "leaves.tga", BUSH_STYLES, false, 0, 0},
                   {"bush_02", 1, SHARED_STYLES, 10.0f, 47.5f, {"Hecke", "Hedge", "Haie", "Siepe"}, bush2,
                    "leaves.tga", BUSH_STYLES, false, 0, 0},
               }});
  return c;
}

// ------------------------------------------------------------------ stored forms

std::u16string u16(const char* text) { return utf8ToUtf16(text); }

// Always four decimals: 8.55f becomes "8.5500", which also hides the rounding error of the float.
std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  return buffer;
}

// The four names in the text file's order.
poolfile::Texts textsOf(const Names& names) {
  return {u16(names.german), u16(names.english), u16(names.french), u16(names.italian)};
}

// A style description file: the three names, quoted.
std::string styleInfo(const Names& names) {
  // Tabs part key and value, and the text is stored unscrambled. The Italian name is not written
  // here; it reaches the library through the category's text file alone.
  std::u16string text = u"#NAME_GER\t\"" + u16(names.german) + u"\"\r\n#NAME_ENG\t\"" + u16(names.english) +
                        u"\"\r\n#NAME_FRA\t\"" + u16(names.french) + u"\"\r\n";
  return poolfile::utf16Bytes(text, 0);
}

// Gives the key lines first, then "#TYPE", then one tab-separated row per object. The ids in the
// rows must agree with those writeCategory uses as keys for the texts and thumbnails.
std::vector<std::u16string> categoryLines(const SampleCategory& category) {
  std::vector<std::u16string> lines;
  auto line = [&](const std::string& s) { lines.push_back(u16(s.c_str())); };
  line(std::string("#NAME\t") + category.name);
  line("#DESCRIPTION\t" + std::to_string(category.description));
  line("#PRODNAME\t" + std::to_string(PRODUCT_NAME_ID));
  line("#PRODNUM\t" + std::to_string(category.productNumber));
  line(std::string("#PATH\t") + category.path);
  // The number of type groups, not of objects.
  line("#MAXTYPES\t" + std::to_string(category.groups.size()));
  line("#TYPE");
  for (std::size_t i = 0; i < category.objects.size(); ++i) {
    const SampleObject& o = category.objects[i];
    const int index = int(i);
    // Columns 0 to 15: name, group, thumbnail, name id, first style name id,
    // flags, longitude, latitude, four placement values, style count, and
    // three further values.
    const std::string columns[16] = {
        o.name, std::to_string(o.group), std::to_string(THUMBNAIL_ID + index),
        std::to_string(OBJECT_NAME_ID + index), std::to_string(STYLE_NAME_ID + 10 * index),
        std::to_string(o.flags), number(o.longitude), number(o.latitude), "100.0", "0.0", "0.0", "0.0",
        std::to_string(o.styles.size()), "0.0", "0.0", "0.0"};
    // For the bus, object 2 of the vehicles, the row begins bus, 0, 3, 102, 520, 0, 8.5500,
    // 47.3700 and has style count 3. The separator depends on the row being non-empty, so an
    // object needs a name; without one the first tab would be missing and all columns would shift.
    std::string row;
    for (const std::string& column : columns) row += (row.empty() ? "" : "\t") + column;
    line(row);
  }
  return lines;
}

// The folders have to exist before the file can be written; if making them fails, the write is not
// tried. The message is printed here, so callers only pass the failure on.
int writeBytes(const std::string& path, const std::string& bytes) {
  if (makeFolders(folderOf(path)) != 0 || writeFileAtomically(path, bytes.data(), bytes.size()) != 0) {
    std::fprintf(stderr, "make_pool_library: cannot write %s\n", path.c_str());
    return -1;
  }
  return 0;
}

// ------------------------------------------------------------- writing one category

// The folder of style n (0-based) of an object, as the library finds it.
std::string styleFolder(const std::string& objects, const SampleObject& o, std::size_t n) {
  std::string name = o.name;
  const std::string style = "style" + std::to_string(n + 1) + "/";
  // Folder numbers start at 1. Without SHARED_STYLES each object has its own folders: the bus's
  // style 0 is in "bus/style1/".
  if (!(o.flags & SHARED_STYLES)) return objects + name + "/" + style;
  // Drops the last three characters, so that numbered variants share their folders: "house_01" and
  // "house_02" both give "housestyle1/" for style 0. The name must have at least three characters.
  // Each variant writes these files again, which is harmless only while their style lists are
  // equal.
  return objects + name.substr(0, name.size() - 3) + style;
}

// Writes the model, then the colour table if flagged, then each style's files, and draws the
// thumbnail last. On failure it returns -1 with thumbnail untouched; files already written stay.
int writeObject(const std::string& objects, const SampleObject& o, std::vector<std::uint8_t>& thumbnail) {
  const Mesh mesh = o.model();
  const std::string folder = objects + o.name + "/";
  if (makeFolders(folder) != 0 || clwOf(mesh).write(folder + o.name + ".clw") != 0) {
    std::fprintf(stderr, "make_pool_library: cannot write the model %s\n", o.name);
    return -1;
  }
  if (o.flags & (COLOUR_FIRST | COLOUR_SECOND)) {
    // The colour table: the paint colour first, the rest unused.
    const Rgb paint = o.model == carModel ? CAR_PAINT : VAN_PAINT;
    std::string table(256, '\0');
    table[0] = char(paint.r), table[1] = char(paint.g), table[2] = char(paint.b);
    // Folder style0 cannot clash with a style's own folder, as those count from 1.
    if (writeBytes(folder + "style0/color.bin", table) != 0) return -1;
  }
  // Keeps the pictures alive until the thumbnail is drawn, because the slots hold pointers into
  // this vector. They are taken only after the loop, since a push_back may move the elements.
  std::vector<TextureImage> textures;
  for (std::size_t n = 0; n < o.styles.size(); ++n) {
    const std::string style = styleFolder(objects, o, n);
    if (writeBytes(style + "info.txt", styleInfo(o.styles[n].names)) != 0) return -1;
    // A style without a texture still has its info.txt, written just above.
    if (!o.textureFile || !o.styles[n].texture) continue;
    textures.push_back(o.styles[n].texture());
    if (writeBytes(style + o.textureFile, tgaBytes(textures.back())) != 0) return -1;
  }
  // The thumbnail shows the first style.
  std::vector<const TextureImage*> slots(mesh.textures.size(), textures.empty() ? nullptr : &textures[0]);
  // Every texture slot of the mesh shows the same picture, or null when no style supplied one.
  thumbnail = drawThumbnail(mesh, slots, POOL_THUMB_WIDTH, POOL_THUMB_HEIGHT);
  return 0;
}

// Goes through the objects once, writing their files while gathering texts, thumbnails and
// positions, and then writes the files below info. If an object fails, it returns before any of
// those are written, so this run never lists a category with objects it could not store.
int writeCategory(const std::string& dataRoot, const SampleCategory& category) {
  const std::string info = dataRoot + "3dpool/info/";
  const std::string objects = dataRoot + "3dpool/objects/" + category.path + "/";
  std::map<std::int32_t, poolfile::Texts> texts;
  texts[PRODUCT_NAME_ID] = textsOf(category.product);
  // Group ids count from 1 and must stay below OBJECT_NAME_ID, which leaves room for 99 groups.
  for (std::size_t g = 0; g < category.groups.size(); ++g) texts[int(g) + 1] = textsOf(category.groups[g]);
  std::map<std::int32_t, std::vector<std::uint8_t>> thumbnails;
  std::string positions = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Points>\n";
  bool anyPosition = false;
  for (std::size_t i = 0; i < category.objects.size(); ++i) {
    const SampleObject& o = category.objects[i];
    texts[OBJECT_NAME_ID + int(i)] = textsOf(o.names);
    // Ten ids are reserved per object, so an object can have at most ten styles before it runs
    // into the next one's names. The ferry, object 4, uses 540 and 541. From object 50 on, the ids
    // would reach PRODUCT_NAME_ID (500 + 10 x 50 = 1000) and overwrite the product name.
    for (std::size_t n = 0; n < o.styles.size(); ++n)
      texts[STYLE_NAME_ID + 10 * int(i) + int(n)] = textsOf(o.styles[n].names);
    // The subscript creates an empty entry, which writeObject fills through the reference. The key
    // includes POOL_THUMB_ID_OFFSET, while the category row holds the id without it.
    if (writeObject(objects, o, thumbnails[POOL_THUMB_ID_OFFSET + THUMBNAIL_ID + int(i)]) != 0) return -1;
    if (o.ownPosition) {
      // The point is tied to its object by name. The name is inserted as it stands, so it must not
      // contain characters that XML reserves.
      positions += std::string("  <Point id=\"") + o.name + "\" lon=\"" + number(o.gpsLongitude) + "\" lat=\"" +
                   number(o.gpsLatitude) + "\"/>\n";
      anyPosition = true;
    }
  }
  positions += "</Points>\n";
  const std::string file = info + category.fileName;
  if (writeBytes(file, poolfile::categoryBytes(categoryLines(category))) != 0) return -1;
  // Cuts off the four characters of ".mrv": "landmarks.mrv" gives "landmarksgps.xml". A file name
  // with an extension of another length would be cut in the wrong place.
  if (anyPosition && writeBytes(file.substr(0, file.size() - 4) + "gps.xml", positions) != 0) return -1;
  // Texts and thumbnails are named after the category's name, not its file name: "Landmarks", not
  // "landmarks".
  if (writeBytes(info + "locales/" + category.name + POOL_TEXTS_EXTENSION, poolfile::textsFile(texts)) != 0) return -1;
  return writeBytes(info + "images/" + category.name + POOL_THUMBS_EXTENSION, poolfile::thumbsFile(thumbnails));
}

}  // namespace

// --------------------------------------------------------------- writing the library

const std::vector<SampleCategory>& sampleCategories() {
  // In the order the catalogue's scan finds the files: by name.
  static const std::vector<SampleCategory> categories = [] {
    // Runs once, on the first call; afterwards every caller gets the same vector, so references
    // into it stay valid until the program ends.
    std::vector<SampleCategory> c = makeCategories();
    std::sort(c.begin(), c.end(), [](const SampleCategory& a, const SampleCategory& b) {
      // The conversion to std::string matters: comparing two const char* would order them by
      // address. The result is landmarks, nature, vehicles, which differs from the order in
      // makeCategories.
      return std::string(a.fileName) < b.fileName;
    });
    return c;
  }();
  return categories;
}

// Stops at the first category that fails; those written before it remain on disk.
int writeSampleLibrary(const std::string& dataRoot) {
  for (const SampleCategory& category : sampleCategories())
    if (writeCategory(dataRoot, category) != 0) return -1;
  return 0;
}

}  // namespace poolsample
