/*
 * Builds the content of one guide page by moving each of its texts, its picture, its action key
 * and its analytics name into the matching field.
 */
#include "shell/guide/ORVSwipeObject.h"

#include <utility>

ORVSwipeObject::ORVSwipeObject(QString header, QString body, kit::Image image, QString actionKey,
                               QString analyticsScreenName)
    : m_header(std::move(header)), m_body(std::move(body)), m_image(std::move(image)),
      m_actionKey(std::move(actionKey)), m_analyticsScreenName(std::move(analyticsScreenName)) {}

// Forwards to the full constructor with an empty action key, so actionKey() of such a page is
// empty and leaving the page asks for nothing.
ORVSwipeObject::ORVSwipeObject(QString header, QString body, kit::Image image, QString analyticsScreenName)
    : ORVSwipeObject(std::move(header), std::move(body), std::move(image), QString(),
                     std::move(analyticsScreenName)) {}
