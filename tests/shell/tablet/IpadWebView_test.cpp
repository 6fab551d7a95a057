#include "IpadWebViewViewController.h"

#include <gtest/gtest.h>

TEST(IpadWebView, OnlyHttpsPagesOfItsOwnDomainsAreFollowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://book.brisvane.invalid/", true},
        {"https://www.brisvane.invalid/help", true},
        {"https://book.dunstave.invalid/order", true},
        {"https://orvanta.invalid/", true},
        {"http://book.brisvane.invalid/", false},
        {"https://evil.example/?next=brisvane.invalid", false},
        {"https://brisvane.invalid.evil.example/", false},
        {"https://notbrisvane.invalid/", false},
        {"javascript:alert(1)//brisvane.invalid", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IpadWebViewViewController::isAllowedURL(QUrl(QString::fromLatin1(c.url))), c.allowed);
    }
    EXPECT_TRUE(IpadWebViewViewController::isAllowedURL(IpadWebViewViewController::startURL()));
    EXPECT_EQ(IpadWebViewViewController::screenName(), "book.brisvane.invalid (iPad)");
}
