#pragma once

class ORVFavoriteAddressTableViewCell;

/// Hears the star and delete buttons of a favourite row.
class ORVFavoriteAddressTableViewCellDelegate {
public:
    virtual ~ORVFavoriteAddressTableViewCellDelegate() = default;
    virtual void
    didTapFavoriteButtonForFavoriteAddressTableViewCell(ORVFavoriteAddressTableViewCell* cell) = 0;
    virtual void didTapDeleteButtonForFavoriteAddressTableViewCell(ORVFavoriteAddressTableViewCell* cell) = 0;
};
