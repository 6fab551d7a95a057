#pragma once

#include "LibraryImplementation.h"
#include "core/OrvantaLibrary.h"
#include "support/TestSupport.h"
#include "ui/ORVStyledControls.h"

#include "kit/ui/Window.h"

#include <gtest/gtest.h>

/// The brand installed, the layout classes named and a shown phone window to put widgets in.
class AccountFieldsTest : public testing::Test {
protected:
    AccountFieldsTest() {
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVStyledControls::registerLayoutClasses();
        window.show();
    }

    kit::Window window;
};
