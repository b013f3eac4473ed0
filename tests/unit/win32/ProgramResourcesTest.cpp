// What the built brindlow.exe carries for the system: its icon at the sizes the shell asks for,
// the version block that the file's properties show, the manifest, the form and the font. Read
// back from the file through the system's own resource functions, as the shell and the loader
// read them.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The program's image, mapped as resources only: nothing of it runs.
class TProgramImage {
 public:
  // Each byte of the path becomes one wide character, which is right only for ASCII paths. A
  // failed load does not throw: module_ stays null.
  TProgramImage() {
    const std::string path = BRINDLOW_PATH;
    const std::wstring wide(path.begin(), path.end());
    module_ = LoadLibraryExW(wide.c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  }
  ~TProgramImage() {
    if (module_) FreeLibrary(module_);
  }
  // A copy would hold the same handle, and the second destructor would free it again.
  TProgramImage(const TProgramImage&) = delete;
  TProgramImage& operator=(const TProgramImage&) = delete;

  // Null when the load failed. Tests assert on it before any lookup, because FindResourceW takes a
  // null module to mean the running test program and would search that instead.
  HMODULE Module() const { return module_; }

  // The bytes of resource (type, name), empty when there is none.
  std::string_view Bytes(LPCWSTR type, LPCWSTR name) const {
    // FindResourceW wants the name before the type, the reverse of this method's own parameters.
    HRSRC info = FindResourceW(module_, name, type);
    if (!info) return {};
    HGLOBAL loaded = LoadResource(module_, info);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // The view points into the mapped image and copies nothing, so it must not outlive this
    // object.
    return bytes ? std::string_view(static_cast<const char*>(bytes), SizeofResource(module_, info))
                 : std::string_view();
  }

 private:
  HMODULE module_ = nullptr;
};

TEST(ProgramResourcesTest, TheIconIsThereAtEverySizeTheShellAsksFor) {
  TProgramImage image;
  ASSERT_NE(image.Module(), nullptr) << "cannot map " << BRINDLOW_PATH;
  for (int size : {16, 32, 48, 256}) {
    SCOPED_TRACE(size);
    // Loaded without LR_SHARED, the icon belongs to the test, hence the DestroyIcon at the end of
    // each pass.
    HANDLE icon = LoadImageW(image.Module(), L"MAINICON", IMAGE_ICON, size, size, 0);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo makes new colour and mask bitmaps for the caller; destroying the icon does not
    // free them.
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon), &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, size) << "an image of its own at this size, not a stretched one";
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(static_cast<HICON>(icon));
  }
}

TEST(ProgramResourcesTest, TheVersionBlockNamesTheProgramAndItsVersion) {
  const std::string path = BRINDLOW_PATH;
  const std::wstring wide(path.begin(), path.end());
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(wide.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  // VerQueryValueW hands back pointers into this buffer, so it has to stay alive and unchanged
  // while fixed and value are read.
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(wide.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);

  const struct {
    const wchar_t* key;
    std::wstring_view value;
  } strings[] = {{L"FileDescription", L"Brindlow"},
                 {L"ProductName", L"Brindlow"},
                 {L"FileVersion", L"1.0.0.0"},
                 {L"ProductVersion", L"1.0.0.0"}};
  for (const auto& s : strings) {
    SCOPED_TRACE(std::string(s.key, s.key + wcslen(s.key)));
    wchar_t* value = nullptr;
    // The path names one language and code page table; a string stored only under another would
    // not be found.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + s.key;
    ASSERT_TRUE(
        VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length));
    EXPECT_EQ(std::wstring_view(value), s.value);
  }
}

TEST(ProgramResourcesTest, TheManifestAsksForPerMonitorScaleTheCallersRightsAndCommonControls6) {
  TProgramImage image;
  ASSERT_NE(image.Module(), nullptr);
  // The needles below are matched as literal text, so a manifest that says the same with other
  // spacing or attribute order fails.
  const std::string_view manifest = image.Bytes(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
  ASSERT_FALSE(manifest.empty()) << "no manifest of the process (RT_MANIFEST 1)";
  for (std::string_view needle :
       {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
        "PerMonitorV2</dpiAwareness>",
        "level=\"asInvoker\"", "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""})
    EXPECT_NE(manifest.find(needle), std::string_view::npos) << needle;
}

TEST(ProgramResourcesTest, TheFormAndTheFontTravelAsData) {
  TProgramImage image;
  ASSERT_NE(image.Module(), nullptr);
  const std::string_view form = image.Bytes(MAKEINTRESOURCEW(10), L"TFORM1");
  ASSERT_GE(form.size(), 4u);
  EXPECT_EQ(form.substr(0, 4), "TPF0") << "a component stream";
  const std::string_view font = image.Bytes(MAKEINTRESOURCEW(10), L"BRINDLOW_UI_FONT");
  ASSERT_GE(font.size(), 4u);
  // The length is given because the literal starts with a zero byte: measured as a C string, it
  // would make an empty view.
  EXPECT_EQ(font.substr(0, 4), std::string_view("\0\1\0\0", 4)) << "a TrueType file";
}

}  // namespace
