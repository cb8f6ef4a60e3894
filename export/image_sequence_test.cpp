// The image-series recorder: what it writes read back by an independent
// decoder (FFmpeg), the names and their numbers, and its failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "export/export_test_fixture.h"
#include "export/image_sequence.h"
#include "export/output_paths.h"
#include "export/testkit/dv_testkit.h"
#include "platform/utf16.h"

namespace {

namespace fs = std::filesystem;
using exporttest::FakeView;

// Each test records into a temporary folder of its own, starting from two whole frames of W x H,
// and changes the preferences and the project header before it calls recordImageSequence.
class ImageSeries : public exporttest::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    view.colourful = true;
    projectHeader.videoWidth = W;
    projectHeader.videoHeight = H;
    projectHeader.frameCount = 2;
    preferences.imageFields = 1;
    preferences.jpegQuality = 85;
    recordingTries.firstTries = recordingTries.laterTries = 0;
    folder_ = fs::path(tmp_.path());
  }
  void TearDown() override {
    // Both paths are globals that outlive the fixture, so they are emptied for the next test.
    fileDialogPath[0] = recordingPath[0] = 0;
    ExportTest::TearDown();
  }

  void choose(const fs::path& path) {
    ASSERT_EQ(u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, utf8ToUtf16(path.string()).c_str()), 0);
  }
  // The picture of a field as the frame shows it, rows first..: every step-th.
  static std::string expected(long long field, int width, int first, int step, int rows) {
    std::string bytes;
    for (int k = 0; k < rows; ++k)
      for (int x = 0; x < width; ++x) {
        // With first 1 and step 2 the frame rows taken are 1, 3, 5.
        const FakeView::Bgr c = FakeView::colourAt(x, first + k * step, field);
        bytes += char(c.b);
        bytes += char(c.g);
        bytes += char(c.r);
      }
    return bytes;
  }
  // FFmpeg writes the picture to its standard output as bare BGR rows, top row first and without
  // padding. That is the layout expected() builds, so the two strings compare directly.
  static std::string decoded(const fs::path& file) {
    std::string out, err;
    const int status = dvtest::runCapture(
        {"ffmpeg", "-v", "error", "-i", file.string(), "-f", "rawvideo", "-pix_fmt", "bgr24", "-"}, out, err);
    EXPECT_EQ(status, 0) << err;
    return out;
  }
  static std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The mask can be read only by setting it, so a passing value goes in and the old one is put
  // straight back.
  static unsigned umaskNow() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return unsigned(mask);
  }
  // A directory is listed in no fixed order, so the names are sorted before tests compare them.
  // Folders count as well as files.
  std::vector<std::string> filesHere() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<long long> messages() const {
    std::vector<long long> texts;
    for (const exporttest::Call& c : exporttest::callsOf("message")) texts.push_back(c.a);
    return texts;
  }

  // 30 is no multiple of 4, so a BMP row takes 32 bytes in the file, and a stride mistake would
  // show in the decoded picture.
  static constexpr int W = 10, H = 6;  // rows of 30 bytes: BMP pads them
  dvtest::TempDir tmp_;
  fs::path folder_;
};

TEST_F(ImageSeries, FramesDecodeAsTheyWereCaptured) {
  struct Case {
    int format;
    const char* name;
  };
  for (const Case c : {Case{0, "trip.bmp"}, Case{1, "trip.ppm"}, Case{2, "trip.tga"}}) {
    preferences.imageFormat = c.format;
    choose(folder_ / "trip");  // the extension is forced by the format
    ASSERT_EQ(recordImageSequence(), 0) << c.name;
    const std::string stem = fs::path(c.name).stem().string(), ext = fs::path(c.name).extension().string();
    for (int n = 0; n < 2; ++n) {
      const fs::path file = folder_ / (stem + "_0000" + std::to_string(n + 1) + ext);
      ASSERT_TRUE(fs::exists(file)) << file;
      // Every frame takes two field numbers, so whole frame n shows field 2n.
      EXPECT_EQ(decoded(file), expected(2 * n, W, 0, 1, H)) << file;
      // Readable as any new file of the user is.
      struct stat info {};
      ASSERT_EQ(::stat(file.c_str(), &info), 0);
      // createTemporary asks for 0666, and the rename keeps the mode the umask left.
      EXPECT_EQ(info.st_mode & 0777, 0666u & ~umaskNow()) << file;
    }
  }
  EXPECT_TRUE(messages().empty());
  // The formats share the folder: three formats of two frames make six files.
  EXPECT_EQ(filesHere().size(), 6u) << "no temporary file is left";
}

TEST_F(ImageSeries, JpegImagesAreProgressive) {
  preferences.imageFormat = 3;
  // The upper-case extension comes out as .jpg, the name opened below.
  choose(folder_ / "trip.JPG");
  ASSERT_EQ(recordImageSequence(), 0);
  const std::string jpeg = bytesOf(folder_ / "trip_00001.jpg");
  ASSERT_GE(jpeg.size(), 4u);
  EXPECT_EQ(jpeg.substr(0, 2), std::string("\xFF\xD8"));
  EXPECT_NE(jpeg.find("\xFF\xC2"), std::string::npos) << "progressive frame header (SOF2)";
  EXPECT_EQ(jpeg.find("\xFF\xC0"), std::string::npos) << "no baseline frame header";
  // JPEG does not keep exact colours, so only the size of the decoded picture is compared: 10 * 6
  // * 3 = 180 bytes.
  EXPECT_EQ(decoded(folder_ / "trip_00001.jpg").size(), std::size_t(W) * H * 3);
}

TEST_F(ImageSeries, FieldImagesFollowInTheOrderTheyAreShown) {
  preferences.imageFormat = 0;
  preferences.imageFields = 0;
  for (int height : {6, 5}) {  // an odd height leaves the last frame row out
    for (int order : {0, 1, 2, 3}) {
      // Emptied for every case, so the four names found are this recording's alone.
      fs::remove_all(folder_);
      fs::create_directories(folder_);
      projectHeader.videoHeight = height;
      projectHeader.fieldOrder = order;
      choose(folder_ / "f.bmp");
      ASSERT_EQ(recordImageSequence(), 0);
      EXPECT_EQ(filesHere(), (std::vector<std::string>{"f_00001.bmp", "f_00002.bmp", "f_00003.bmp", "f_00004.bmp"}));
      // For orders 1 and 3 the first image starts at frame row 1, for 0 and 2 at row 0.
      const bool lowerFirst = order == 1 || order == 3;
      // Height 5 gives 5 / 2 = 2 rows a field: rows 0 and 2 in one image, 1 and 3 in the other,
      // and row 4 in neither.
      const int rows = height / 2;
      for (int n = 0; n < 2; ++n) {
        // Interlaced: the field shown first is field 2n, the other 2n + 1;
        // progressive frames show field 2n on both.
        const long long firstField = 2 * n, secondField = order == 0 ? 2 * n : 2 * n + 1;
        const int firstRow = lowerFirst ? 1 : 0;
        const std::string a = decoded(folder_ / ("f_0000" + std::to_string(2 * n + 1) + ".bmp"));
        const std::string b = decoded(folder_ / ("f_0000" + std::to_string(2 * n + 2) + ".bmp"));
        EXPECT_EQ(a, expected(firstField, W, firstRow, 2, rows)) << "height " << height << " order " << order;
        EXPECT_EQ(b, expected(secondField, W, 1 - firstRow, 2, rows)) << "height " << height << " order " << order;
      }
    }
  }
}

TEST_F(ImageSeries, AnOldImageOfTheSameNameIsReplaced) {
  preferences.imageFormat = 3;
  {
    std::ofstream old(folder_ / "trip_00001.jpg");
    old << "an older picture";
  }
  choose(folder_ / "trip.jpg");
  ASSERT_EQ(recordImageSequence(), 0);
  // The JPEG start marker in place of the old text shows that the new picture took over the name.
  EXPECT_EQ(bytesOf(folder_ / "trip_00001.jpg").substr(0, 2), std::string("\xFF\xD8"));
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"trip_00001.jpg", "trip_00002.jpg"})) << "no temporary file left";
}

TEST_F(ImageSeries, NamesWithUmlautsSharpSAndSpacesAreWrittenAsChosen) {
  preferences.imageFormat = 2;
  const fs::path inner = folder_ / u8"Reise über die Straße";
  fs::create_directories(inner);
  choose(inner / u8"Tag ß 1.tga");
  ASSERT_EQ(recordImageSequence(), 0);
  EXPECT_TRUE(fs::exists(inner / u8"Tag ß 1_00001.tga"));
  // Image 2 is frame 1, which shows field 2.
  EXPECT_EQ(decoded(inner / u8"Tag ß 1_00002.tga"), expected(2, W, 0, 1, H));
}

TEST_F(ImageSeries, CancelAfterFrameTenOfFieldsLeavesTwentyImages) {
  preferences.imageFormat = 0;
  preferences.imageFields = 0;
  projectHeader.frameCount = 30;
  projectHeader.fieldOrder = 2;
  exporttest::cancelAfterUpdates = 10;
  choose(folder_ / "c.bmp");
  ASSERT_EQ(recordImageSequence(), 0);
  const std::vector<std::string> names = filesHere();
  // Ten frames of two fields give 20 of the 60 images the full 30 frames would. A cancelled
  // recording still returns 0 and shows no message.
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names.front(), "c_00001.bmp");
  EXPECT_EQ(names.back(), "c_00020.bmp");
  EXPECT_TRUE(messages().empty());
}

TEST_F(ImageSeries, AFolderThatTakesNoImageEndsItWithTextTwentyFive) {
  preferences.imageFormat = 0;
  projectHeader.frameCount = 3;
  // A folder stands where the second image goes: the first is written, the
  // second fails and the older files stay as they were.
  fs::create_directories(folder_ / "r_00002.bmp");
  {
    std::ofstream old(folder_ / "r_00003.bmp");
    old << "kept";
  }
  choose(folder_ / "r.bmp");
  // The second image is saved under its temporary name, but a file cannot be renamed over a
  // folder. saveImage then removes the temporary and the recording ends before image 3.
  EXPECT_EQ(recordImageSequence(), -1);
  EXPECT_EQ(messages(), (std::vector<long long>{25}));
  EXPECT_TRUE(fs::exists(folder_ / "r_00001.bmp"));
  EXPECT_TRUE(fs::is_directory(folder_ / "r_00002.bmp"));
  EXPECT_EQ(bytesOf(folder_ / "r_00003.bmp"), "kept");
  EXPECT_EQ(filesHere().size(), 3u) << "no temporary file left";
  expectEditorBack(1);

  // A folder that cannot be written to: the images of an earlier recording
  // stay. (The superuser may write anywhere.)
  if (::geteuid() == 0) return;
  // messages() reads every call recorded so far, so the first part's 25 has to go before the
  // second recording is checked.
  exporttest::calls.clear();
  const fs::path locked = folder_ / "locked";
  fs::create_directories(locked);
  {
    std::ofstream old(locked / "r_00001.bmp");
    old << "earlier";
  }
  ::chmod(locked.c_str(), 0555);
  choose(locked / "r.bmp");
  // Mode 0555 lets nobody but the superuser create a file here, so it already fails at the
  // temporary file and the earlier image is never reached.
  EXPECT_EQ(recordImageSequence(), -1);
  EXPECT_EQ(messages(), (std::vector<long long>{25}));
  EXPECT_EQ(bytesOf(locked / "r_00001.bmp"), "earlier");
  ::chmod(locked.c_str(), 0755);
}

TEST_F(ImageSeries, ANameThatDoesNotFitIsNeverCut) {
  preferences.imageFormat = 0;
  // The chosen path fits, the numbered one would not.
  const std::string longName(RECORDING_PATH_UNITS - folder_.string().size() - 8, 'n');
  // With the slash and .bmp the path is RECORDING_PATH_UNITS - 3 long; the six characters of
  // _00001 would take it 3 beyond the limit.
  choose(folder_ / (longName + ".bmp"));
  EXPECT_EQ(recordImageSequence(), -1);
  EXPECT_EQ(messages(), (std::vector<long long>{25}));
  // writeImage asks for the numbered name before it saves anything, so a refused name leaves no
  // file, not even a temporary one.
  EXPECT_TRUE(filesHere().empty());
}

}  // namespace
