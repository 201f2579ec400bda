#pragma once
// The common file dialogs, modal to the main form.

#include <memory>
#include <string>

#include "platform/classes.h"

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner) : TOpenDialog(owner, Kind::Open) {}

    // True when the user confirms a name; FileName then holds its full path.
    bool Execute();
    // Bytes of the system code page. Offered as the initial name.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }
    // Pairs of description and pattern, all separated by "|".
    void SetFilter(const std::string& filter) { filter_ = filter; }
    // Added to a typed name that has no extension; empty for none.
    void SetDefaultExt(const std::string& extension) { defaultExt_ = extension; }

protected:
    enum class Kind { Open, Save };
    TOpenDialog(TComponent* owner, Kind kind) : TComponent(owner), kind_(kind) {}

private:
    Kind kind_;
    std::string fileName_;
    std::string filter_;
    std::string defaultExt_;
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner, Kind::Save) {}
};
