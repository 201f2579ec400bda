// An output file that another program holds open with no sharing: Windows only.
#include <windows.h>

#include "running_tolvane.h"
#include "strip_fixture.h"
#include "temp_dir.h"

namespace {

using fixture::Bytes;

class HeldOutput : public RunningTolvane {
protected:
    fixture::TempDir dir;
    std::string Path(const std::string& name) { return driver::UserPath(dir / name); }
};

TEST_F(HeldOutput, OutputThatCannotBeOpenedIsLeftAloneWithAnEmptyStatusText) {
    const std::string text = "held by another program";
    const Bytes before(text.begin(), text.end());
    fixture::WriteFile(Path("held.mif"), before);
    // Opened with no sharing, as another program may hold it.
    HANDLE held = CreateFileA(Path("held.mif").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    RunWith([&](driver::Window window) {
        driver::Save(window, Path("held.mif"));
        EXPECT_EQ(driver::StatusText(window), "");
    });
    CloseHandle(held);
    EXPECT_EQ(fixture::ReadFile(Path("held.mif")), before);
}

}  // namespace
