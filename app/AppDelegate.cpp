#include "AppDelegate.h"

#include "LibraryImplementation.h"

#include "core/OrvantaLibrary.h"

bool AppDelegate::applicationDidFinishLaunchingWithOptions(kit::Application& application,
                                                           const QVariantMap& options) {
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
    ORVAppDelegate::applicationDidFinishLaunchingWithOptions(application, options);
    return true;
}
