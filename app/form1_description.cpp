/*
 * Turns the constant descriptions of the main window into components and stores each one in the
 * form's own pointers. Build sets up the form itself first, then the menu with its items, the
 * paint box, the dialogs and the status bar.
 */
#include "app/form1_description.h"

namespace form1 {

namespace {

TMenuItem* BuildItem(TForm1& form, const MenuItemDescription& description) {
    // The member pointer picks the field of the form that receives the item: kFileMenu fills N1.
    TMenuItem* item = form.*description.item = new TMenuItem(&form);
    item->SetCaption(description.caption);
    if (description.onClick) {
        // The form is captured by reference and must outlive the item.
        item->OnClick = [&form, onClick = description.onClick](TObject* sender) { (form.*onClick)(sender); };
    }
    return item;
}

void SetUp(TOpenDialog& dialog, const DialogDescription& description) {
    dialog.SetFilter(description.filter);
    dialog.SetDefaultExt(description.defaultExt);
}

}  // namespace

void Build(TForm1& form) {
    form.SetBounds(kBounds);
    form.SetCaption(kCaption);
    form.SetColor(kColor);
    form.SetFont(kFont);

    form.MainMenu1 = new TMainMenu(&form);
    TMenuItem* fileMenu = BuildItem(form, kFileMenu);
    form.MainMenu1->Add(fileMenu);
    for (const MenuItemDescription& description : kFileMenuItems) fileMenu->Add(BuildItem(form, description));
    form.SetMenu(form.MainMenu1);

    form.PaintBox1 = new TPaintBox(&form);
    form.PaintBox1->SetBounds(kPaintBoxBounds);

    form.OpenDialog1 = new TOpenDialog(&form);
    SetUp(*form.OpenDialog1, kOpenDialog);
    form.SaveDialog1 = new TSaveDialog(&form);
    SetUp(*form.SaveDialog1, kSaveDialog);

    form.StatusBar1 = new TStatusBar(&form);
    form.StatusBar1->SetBounds(kStatusBarBounds);
}

}  // namespace form1
