/*
 * Editing and selection are turned off as soon as the view is built.
 */
#include "ui/text/ORVTextViewWithoutSelection.h"

ORVTextViewWithoutSelection::ORVTextViewWithoutSelection(QWidget* parent) : kit::TextView(parent) {
    setEditable(false);
    setSelectable(false);
}
