// Outputs that cannot be opened, as Linux has them: the Windows dialog would
// not take a name in a missing folder, FLTK's does.
#include "running_tolvane.h"
#include "temp_dir.h"

namespace {

class UnopenableOutput : public RunningTolvane {
protected:
    fixture::TempDir dir;
};

TEST_F(UnopenableOutput, OutputInAMissingFolderCreatesNothingAndLeavesTheStatusTextEmpty) {
    RunWith([&](driver::Window window) {
        driver::Save(window, dir / "missing/out.mif");
        EXPECT_EQ(driver::StatusText(window), "");
    });
    EXPECT_FALSE(driver::FileExists(dir / "missing"));
    EXPECT_FALSE(driver::FileExists(dir / "missing/out.mif"));
}

}  // namespace
