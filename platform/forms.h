#pragma once
// Forms and the application object that creates them and runs their messages.

#include <memory>
#include <string>

#include "platform/classes.h"
#include "platform/exception.h"

class TMainMenu;

class TForm : public TComponent {
public:
    // The window is created hidden; the application's Run shows its main form.
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // The whole window, frame included, on the screen.
    void SetBounds(const TBounds& bounds);
    void SetCaption(const std::string& caption);
    void SetColor(TColor color);
    // No control of this layer draws text in it; it fixes the text height the layout is made for.
    void SetFont(const TFont& font);
    void SetMenu(TMainMenu* menu);
    // Closing the main form ends the application.
    void Close();

    // The room its controls need: up to the right and bottom edges of the
    // farthest, and the status bar below; a smaller client area scrolls.
    struct Extent {
        int width, height;
    };
    Extent ControlsExtent() const;
    // Takes note of where a control lies in the client area.
    void ControlPlaced(const TBounds& bounds);

private:
    friend class platform::NativeParts;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int controlsRight_ = 0;
    int controlsBottom_ = 0;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    // Creates a form owned by the application; the first one becomes the main form.
    // `reference` is null until the form is built, and stays null if that fails.
    template <class Form>
    void CreateForm(Form*& reference) {
        reference = nullptr;
        auto* form = new Form(this);
        reference = form;
        RegisterForm(form);
    }
    // Shows the main form and handles messages until the application terminates.
    void Run();
    void Terminate();
    // The error box: the message with a full stop as needed, the title as caption.
    void ShowException(const Exception& exception);
    // Shows the exception being handled; call it only inside a catch block.
    void HandleException(TObject* sender);

    // The executable's file name, directory and extensions cut off, lower case after its first character.
    const std::string& Title() const { return title_; }
    TForm* MainForm() const { return mainForm_; }

private:
    void RegisterForm(TForm* form);

    friend class platform::NativeParts;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string title_;
    TForm* mainForm_ = nullptr;
};

// Created before the entry function runs.
extern TApplication* Application;
