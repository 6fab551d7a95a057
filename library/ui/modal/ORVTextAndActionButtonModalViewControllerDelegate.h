#pragma once

/// Hears which button of a text-and-action dialog the passenger chose, before the dialog closes.
class ORVTextAndActionButtonModalViewControllerDelegate {
public:
    virtual ~ORVTextAndActionButtonModalViewControllerDelegate() = default;
    virtual void didConfirmAction() = 0;
    virtual void didCancelAction() = 0;
};
