#pragma once
// The main window: the menu with its three commands, the preview and the status bar.

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/menus.h"
#include "strip/strip_words.h"

class TForm1 : public TForm {
public:
    // Components, made from the form description and never reseated.
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* mnLoad = nullptr;
    TMenuItem* mnSave = nullptr;
    TMenuItem* mnExit = nullptr;
    TPaintBox* PaintBox1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;

    explicit TForm1(TComponent* Owner);

    void mnLoadClick(TObject* Sender);
    void mnSaveClick(TObject* Sender);
    void mnExitClick(TObject* Sender);

private:
    strip::Words StripWords = {};
    strip::Words ColumnWords = {};

    // Both hand the buffers to strip/, where each stored word is swapped into reading order.
    void DrawPreview();
    void BuildColumnWords();
};

extern TForm1* Form1;
