/*
 * Checks the two persistent background views. The colour set through their
 * persistentBackgroundColor property must survive both later plain background setters. Layout
 * files must also be able to create either class by name and set that property on it.
 * registerLayoutClasses has to run before a layout naming these classes is loaded.
 */
#include "ui/views/ORVPersistantBackgroundImageView.h"
#include "ui/views/ORVPersistantBackgroundView.h"

#include "ui/ORVStyledControls.h"

#include "kit/ui/layout/LayoutLoader.h"

#include <gtest/gtest.h>
#include <memory>

TEST(PersistentBackgroundViews, OnlyThePersistentSetterChangesTheBackgroundColour) {
    std::unique_ptr<kit::View> views[] = {std::make_unique<ORVPersistantBackgroundView>(),
                                          std::make_unique<ORVPersistantBackgroundImageView>()};
    // The same checks run on both classes through the kit::View base. The class name in the trace
    // tells which one failed.
    for (const auto& view : views) {
        SCOPED_TRACE(view->metaObject()->className());
        ASSERT_TRUE(view->setProperty("persistentBackgroundColor", QColor(Qt::darkCyan)));
        EXPECT_EQ(view->backgroundColor(), QColor(Qt::darkCyan));

        view->setBackgroundColor(Qt::lightGray); // what a cell's selection highlight does
        EXPECT_EQ(view->backgroundColor(), QColor(Qt::darkCyan));
        // The generic backgroundColor property is the other way a colour can arrive, and it too
        // must leave the persistent colour in place.
        view->setProperty("backgroundColor", QColor(Qt::red));
        EXPECT_EQ(view->backgroundColor(), QColor(Qt::darkCyan));
    }
}

TEST(PersistentBackgroundViews, LayoutsMakeThemAndSetTheirColour) {
    // Registration comes first, so the loader can resolve the two custom class names in the XML
    // below.
    ORVStyledControls::registerLayoutClasses();
    kit::LoadedLayout layout = kit::LayoutLoader::loadFromData(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <widget class="kit::View" name="cell">
  <widget class="ORVPersistantBackgroundView" name="badge">
   <property name="persistentBackgroundColor"><color><red>0</red><green>128</green><blue>128</blue></color></property>
  </widget>
  <widget class="ORVPersistantBackgroundImageView" name="icon">
   <property name="persistentBackgroundColor"><color><red>250</red><green>64</green><blue>69</blue></color></property>
  </widget>
 </widget>
</ui>
)",
                                                               "cell");
    ASSERT_TRUE(layout.isValid()) << layout.errorString().toStdString();
    // Outlets are found by each widget's name attribute; the colours are the ones written into the
    // layout.
    EXPECT_EQ(layout.outlet<ORVPersistantBackgroundView>("badge")->backgroundColor(), QColor(0, 128, 128));
    EXPECT_EQ(layout.outlet<ORVPersistantBackgroundImageView>("icon")->backgroundColor(),
              QColor(250, 64, 69));
}
