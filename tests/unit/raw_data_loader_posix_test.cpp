// The Linux program's image loader: the nine images compiled in under the
// Windows saver's resource names, byte for byte the committed files, and file
// paths for every other name.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gl/embedded_assets.h"
#include "gl/raw_data_loader.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened leaves the stream failed, so the
// range is empty and an empty vector comes back.
std::vector<unsigned char> ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

// Runs a fresh loader on one name and copies data.length bytes out of its buffer; *ok carries the
// loader's result, and a failure returns an empty vector.
std::vector<unsigned char> Load(const std::string& name, bool* ok) {
  RawDataLoader loader;
  RawData data;
  *ok = loader.LoadRawData(name.c_str(), data);
  if (!*ok) {
    // A failed load must leave no buffer behind in the RawData it was given.
    EXPECT_EQ(data.bytes, nullptr);
    return {};
  }
  return std::vector<unsigned char>(data.bytes.get(), data.bytes.get() + data.length);
}

struct Image {
  const char* resource;
  const char* file;
};

// Lets gtest name each parameter by its resource in failure messages.
std::ostream& operator<<(std::ostream& out, const Image& image) { return out << image.resource; }

class EmbeddedImage : public ::testing::TestWithParam<Image> {};

TEST_P(EmbeddedImage, IsTheCommittedFileByteForByte) {
  bool ok = false;
  // The lower-case "res:" prefix sends the name to the compiled-in table instead of the file
  // system.
  const std::vector<unsigned char> bytes = Load(std::string("res:") + GetParam().resource, &ok);
  ASSERT_TRUE(ok);
  const std::vector<unsigned char> committed =
      ReadFile(fs::path(LUMIVANE_SOURCE_DIR) / "assets" / GetParam().file);
  // An empty read means the committed file was not found, and the comparison below would then
  // prove nothing.
  ASSERT_FALSE(committed.empty());
  EXPECT_TRUE(bytes == committed) << GetParam().resource;
}

INSTANTIATE_TEST_SUITE_P(
    Images, EmbeddedImage,
    ::testing::Values(Image{"IDR_CHARSET", "charset.tga"}, Image{"IDR_REDTEXTURE", "red.tga"},
                      Image{"IDR_GREENTEXTURE", "green.tga"}, Image{"IDR_BLUETEXTURE", "blue.tga"},
                      Image{"IDR_WHITETEXTURE", "white.tga"}, Image{"IDR_METALTEXTURE", "metal.tga"},
                      Image{"IDR_STONETEXTURE", "stone.tga"},
                      Image{"IDR_STONE2TEXTURE", "stone2.tga"},
                      Image{"IDR_WOODTEXTURE", "wood.tga"}));

TEST(EmbeddedImages, AreExactlyTheNineOfTheResourceScript) {
  EXPECT_EQ(EmbeddedAssetCount, 9u);
  // Lookup is exact and case-sensitive, and the charset is the first entry of the table.
  EXPECT_EQ(FindEmbeddedAsset("IDR_CHARSET"), &EmbeddedAssets[0]);
  EXPECT_EQ(FindEmbeddedAsset("IDR_charset"), nullptr);
  EXPECT_EQ(FindEmbeddedAsset(""), nullptr);
}

TEST(RawDataLoaderPosix, AMissingResourceSaysSoAndFails) {
  ::testing::internal::CaptureStderr();
  bool ok = true;
  Load("res:IDR_MISSING", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error loading resource\n");
}

TEST(RawDataLoaderPosix, OtherNamesAreFilePathsAndOverlongNamesAreRefused) {
  const fs::path directory = fs::temp_directory_path() / "lumivane-raw-data-test";
  fs::create_directories(directory);
  const fs::path file = directory / "RES:IDR_CHARSET";
  // The leading zero byte and the 0xff byte check that the read is binary and does not stop at a
  // NUL.
  std::ofstream(file, std::ios::binary) << std::string("\0tga\xff", 5);
  bool ok = false;
  ::testing::internal::CaptureStderr();
  // Case matters: this is the file, not the resource.
  EXPECT_EQ(Load(file.string(), &ok), (std::vector<unsigned char>{0, 't', 'g', 'a', 0xff}));
  EXPECT_TRUE(ok);
  Load((directory / "no-such-file").string(), &ok);
  EXPECT_FALSE(ok);
  // "res:" plus 251 characters is 255, which is still looked up in the table.
  Load("res:" + std::string(251, 'A'), &ok);  // 255 characters: looked up, not found
  EXPECT_FALSE(ok);
  // Only one line is captured, so the missing file at the top failed silently and only the failed
  // resource lookup printed.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error loading resource\n");
  // The 15 characters of "res:IDR_CHARSET" plus 241 spaces make 256, and the name fails even
  // though it starts with a real resource.
  Load("res:IDR_CHARSET" + std::string(241, ' '), &ok);  // 256 characters: refused unread
  EXPECT_FALSE(ok);
  fs::remove_all(directory);
}

}  // namespace
