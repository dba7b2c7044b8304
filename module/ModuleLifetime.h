#pragma once

#include <QString>

// The module's life in the host's process: what loading the library sets up,
// what LibExit frees, and what unloading cleans up.
namespace orvex::module {

enum class ModuleState {
    NotLoaded, // before Load(), or Load() failed (LoadError() says why)
    Loaded,    // the module-wide objects exist; the exports work
    Exited,    // LibExit ran; only unloading may follow
};

ModuleState State();
// Why Load() failed; empty when it did not.
QString LoadError();

// Runs when the library is loaded: makes sure a QApplication exists
// (creating one when the host has none), runs the controls' start-up, creates
// the module-wide objects in their order, each owned by the application
// object, and sets the short date format "dd/mm/yyyy". Never throws. After
// Exit() it loads afresh, as a library loaded again would.
void Load();

// Frees the module-wide objects in creation order (each variable is set to
// null before its object is freed) and runs the controls' finalisation.
// Does nothing unless loaded.
void Exit();

// Throws when the exports cannot run: the module is not loaded (or failed to
// load), or LibExit has already run.
void RequireLoaded();

// The controls' start-up and finalisation: the table of the controls' texts,
// and, at the end, everything the controls installed into the host's
// QApplication (the key handling) and the localizer's texts.
void InitializeControls();
void FinalizeControls();

// The QApplication the module created because the host had none (null when
// the host's is used). Freed at unload.
bool CreatedApplication();
void DestroyCreatedApplication();

} // namespace orvex::module
