#include "addresses/ORVNearbyAddressesPickerViewController.h"

#include "addresses/ORVAddressPickerDelegate.h"
#include "addresses/ORVAddressTypeHelper.h"
#include "core/ORVLocalization.h"

#include "kit/ui/table/TableView.h"

#include <QVBoxLayout>

namespace {
const QString kTitleKey = QStringLiteral("pick_address_nearby_addresses");
const QString kScreenName = QStringLiteral("Närliggande adresser");
constexpr double kRowHeight = 60;
} // namespace

ORVNearbyAddressesPickerViewController::ORVNearbyAddressesPickerViewController(
    std::weak_ptr<ORVAddressPickerDelegate> delegate, const QGeoCoordinate& coordinate, unsigned addressType)
    : m_delegate(std::move(delegate)), m_coordinate(coordinate), m_addressType(addressType) {}

ORVNearbyAddressesPickerViewController::~ORVNearbyAddressesPickerViewController() = default;

void ORVNearbyAddressesPickerViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    setScreenName(ORVAddressTypeHelper::addressPickerPrefixFromAddressType(m_addressType) + kScreenName);
    auto* root = view();
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new kit::TableView(root);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setTableFooterView(new QWidget);
    layout->addWidget(m_tableView);
    localizeView();
}

void ORVNearbyAddressesPickerViewController::localizeView() {
    setTitle(ORVLocalization::sharedLocalization().getStringForKey(kTitleKey));
}
