// Unloading the plug-in from a process that had no Qt application: the application object the
// plug-in created goes with it, and loading it again works.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <dlfcn.h>

#include <unistd.h>

#include <filesystem>

namespace pebblecast {

namespace {

void renderOnce(void* library) {
    auto setKey = reinterpret_cast<void (*)(int, int, int)>(dlsym(library, "SvgBtnSet"));
    ASSERT_NE(setKey, nullptr);
    setKey(255, 8, 8);
}

TEST(KeyglyphUnload, DeletesTheApplicationItCreatedAndLoadsAgain) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("keyglyph-unload-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "temp");
    std::filesystem::current_path(folder);
    ASSERT_EQ(QCoreApplication::instance(), nullptr);

    for (int load = 0; load < 2; ++load) {
        void* library = dlopen(KEYGLYPH_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        renderOnce(library);
        EXPECT_NE(QCoreApplication::instance(), nullptr) << "load " << load;
        EXPECT_TRUE(std::filesystem::exists(folder / "temp/svg-btn.png"));
        ASSERT_EQ(dlclose(library), 0);
        EXPECT_EQ(QCoreApplication::instance(), nullptr) << "load " << load;
        std::filesystem::remove(folder / "temp/svg-btn.png");
    }
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder);
}

}  // namespace

}  // namespace pebblecast
