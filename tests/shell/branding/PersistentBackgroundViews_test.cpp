#include "ui/views/ORVPersistantBackgroundImageView.h"
#include "ui/views/ORVPersistantBackgroundView.h"

#include <gtest/gtest.h>
#include <memory>

TEST(PersistentBackgroundViews, OnlyThePersistentSetterChangesTheBackgroundColour) {
    std::unique_ptr<kit::View> views[] = {std::make_unique<ORVPersistantBackgroundView>(),
                                          std::make_unique<ORVPersistantBackgroundImageView>()};
    for (const auto& view : views) {
        SCOPED_TRACE(view->metaObject()->className());
        ASSERT_TRUE(view->setProperty("persistentBackgroundColor", QColor(Qt::darkCyan)));
        EXPECT_EQ(view->backgroundColor(), QColor(Qt::darkCyan));

        view->setBackgroundColor(Qt::lightGray); // what a cell's selection highlight does
        EXPECT_EQ(view->backgroundColor(), QColor(Qt::darkCyan));
        view->setProperty("backgroundColor", QColor(Qt::red));
        EXPECT_EQ(view->backgroundColor(), QColor(Qt::darkCyan));
    }
}
