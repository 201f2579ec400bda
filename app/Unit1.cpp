/*
 * Carries out the window's menu commands. A load fills StripWords from the chosen file, draws them
 * in the paint box and derives ColumnWords, which a save then writes. Load and save clear the
 * status text first and set it again only as their last step, so a cancelled dialog or a failed
 * step leaves it empty.
 */
#include "app/Unit1.h"

#include "app/form1_description.h"
#include "app/ui_text.h"
#include "system/text.h"
#include "strip/column_words.h"
#include "strip/preview.h"
#include "strip/strip_file.h"
#include "strip/strip_mif.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { form1::Build(*this); }

void TForm1::mnLoadClick(TObject*) {
    StatusBar1->SetSimpleText("");
    if (!OpenDialog1->Execute()) return;
    if (!strip::LoadStripFile(OpenDialog1->FileName(), StripWords)) return;
    DrawPreview();
    BuildColumnWords();
    // Proposes the picture's own name for the save: font.bmp gives font.mif.
    SaveDialog1->SetFileName(sys::ChangeFileExt(OpenDialog1->FileName(), ".mif"));
    StatusBar1->SetSimpleText(ui_text::kLoadFinished);
}

void TForm1::mnSaveClick(TObject*) {
    StatusBar1->SetSimpleText("");
    if (!SaveDialog1->Execute()) return;
    // A file that could not be written whole is gone, and is not reported as written.
    if (!strip::WriteMifFile(SaveDialog1->FileName(), OpenDialog1->FileName(), ColumnWords)) return;
    StatusBar1->SetSimpleText(ui_text::kSaveFinished);
}

void TForm1::mnExitClick(TObject*) { Close(); }

void TForm1::DrawPreview() {
    TCanvas* canvas = PaintBox1->Canvas();
    strip::WalkPreview(StripWords, [canvas](int x, int y, unsigned long colour) {
        canvas->SetPixel(x, y, static_cast<TColor>(colour));
    });
}

void TForm1::BuildColumnWords() { strip::BuildColumnWords(StripWords, ColumnWords); }
