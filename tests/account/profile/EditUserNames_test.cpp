// The personal-data screen shows the first and last name in one field. A save sends the names
// back exactly as the service gave them while the field still reads as they filled it; once the
// passenger has edited the field, it is split at its last blank.
#include "../../payments/editors/EditorTesting.h"

#include "account/ORVEditUserViewController.h"
#include "core/ORVUser.h"

#include "kit/ui/NavigationController.h"

#include <QTest>

using namespace editortest;
using namespace usertest;

namespace {

class EditUserNamesTest : public EditorTest {
protected:
    /// Eva, signed in with the names the service holds for her, on her personal-data screen.
    void showEvaNamed(const QString& first, const QString& last) {
        service.users().account(kEvaEmail)->firstName = first;
        service.users().account(kEvaEmail)->lastName = last;
        signInEva();
        stack = kit::makeShared<kit::NavigationController>(kit::makeShared<kit::ViewController>());
        window.setRootViewController(stack);
        screen = ORVEditUserViewController::controllerWithUser(manager().currentUser());
        stack->pushViewController(screen, false);
        testsupport::advance(1);
    }

    /// Types `typed` at the end of `field`.
    static void typeAtEnd(ORVTextField* field, const QString& typed) {
        ASSERT_TRUE(field->becomeFirstResponder());
        field->setCursorPosition(int(field->text().size()));
        QTest::keyClicks(field, typed);
    }

    /// A new number typed, then Save: the body of the update the service received.
    QJsonObject saveWithNewNumber() {
        screen->phoneNumberTextField()->setText(QString());
        typeAtEnd(screen->phoneNumberTextField(), QStringLiteral("0701112233"));
        service.clearRequests();
        EXPECT_TRUE(screen->saveButton()->isEnabled());
        QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
        waitUntilIdle();
        testsupport::advance(1);
        const qint64 id = manager().currentUser()->userId().value_or(0);
        return received("PUT", QStringLiteral("user/%1").arg(id)).json.object();
    }

    std::shared_ptr<kit::NavigationController> stack;
    std::shared_ptr<ORVEditUserViewController> screen;
};

TEST_F(EditUserNamesTest, ANameLeftAsItCameGoesBackAsItCame) {
    const struct {
        const char *first, *last;
    } cases[] = {
        {"Eva", "van Dijk"}, {"Eva", ""},           {"Eva  Maria", "Lind"},
        {" Eva", "Lind "},   {"Eva Maria", "Lind"}, {"", "Lind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("[") + c.first + "][" + c.last + "]");
        ASSERT_NO_FATAL_FAILURE(showEvaNamed(QString::fromUtf8(c.first), QString::fromUtf8(c.last)));
        const QJsonObject body = saveWithNewNumber();
        EXPECT_EQ(body.value("FirstName").toString(), QString::fromUtf8(c.first));
        EXPECT_EQ(body.value("LastName").toString(), QString::fromUtf8(c.last));
        EXPECT_EQ(body.value("MobilePhoneNumber").toString(), "+46701112233");
    }
}

TEST_F(EditUserNamesTest, AnEditedNameIsSplitAtItsLastBlank) {
    const struct {
        const char *first, *last, *typed, *sentFirst, *sentLast;
    } cases[] = {
        {"Eva", "van Dijk", " Berg", "Eva van Dijk", "Berg"},
        {"Eva  Maria", "Lind", "a", "Eva Maria", "Linda"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_NO_FATAL_FAILURE(showEvaNamed(QString::fromUtf8(c.first), QString::fromUtf8(c.last)));
        typeAtEnd(screen->nameTextField(), QString::fromUtf8(c.typed));
        const QJsonObject body = saveWithNewNumber();
        EXPECT_EQ(body.value("FirstName").toString(), QString::fromUtf8(c.sentFirst));
        EXPECT_EQ(body.value("LastName").toString(), QString::fromUtf8(c.sentLast));
    }
}

} // namespace
