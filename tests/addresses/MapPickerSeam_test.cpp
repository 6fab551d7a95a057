// The map picker as the address picker embeds it: a tap reaches its map delegate, opening it
// looks up the map's centre, and confirming hands the address found to the pick delegate.
#include "core/user/UserFixture.h"

#include "addresses/ORVAddressPickerDelegate.h"
#include "addresses/ORVMapAddressPickerViewController.h"
#include "addresses/ORVMapAddressPickerViewControllerDelegate.h"
#include "addresses/ORVNearbyAddressesPickerViewController.h"
#include "core/ORVAddress.h"

#include "kit/ui/SharedObject.h"

using namespace usertest;

namespace {

// Implements both delegate interfaces and records every callback's address, type and count, so the
// tests can read what the picker reported.
class Embedder : public ORVAddressPickerDelegate, public ORVMapAddressPickerViewControllerDelegate {
public:
    void addressPickerDidPickAddress(kit::ViewController*, const std::shared_ptr<ORVAddress>& address,
                                     unsigned addressType) override {
        picked = address;
        pickedType = addressType;
    }
    void didTapMapViewForMapAddressPickerViewController(ORVMapAddressPickerViewController*) override {
        ++taps;
    }
    void didStartSearchingForAddressWithMapAddressPickerViewController(
        ORVMapAddressPickerViewController*) override {
        ++searches;
    }
    void mapAddressPickerViewControllerDidFoundAddress(ORVMapAddressPickerViewController*,
                                                       const std::shared_ptr<ORVAddress>& address) override {
        ++answers;
        found = address;
    }

    std::shared_ptr<ORVAddress> picked;
    unsigned pickedType = 0;
    std::shared_ptr<ORVAddress> found;
    int taps = 0;
    int searches = 0;
    int answers = 0;
};

using MapPickerSeam = UserTest;

} // namespace

TEST_F(MapPickerSeam, OpeningLooksUpTheCentreAndConfirmingHandsItOver) {
    signInEva();
    const auto embedder = std::make_shared<Embedder>();
    // The 2 given here is the address type the picker later hands to the pick delegate with the
    // chosen address.
    const auto picker = ORVMapAddressPickerViewController::mapAddressPickerWithDelegate(embedder, 2);
    picker->setMapAddressPickerDelegate(embedder);
    picker->setMapViewEnabled(false);
    EXPECT_FALSE(picker->isMapExpanded());

    // Expanding the map reports the start of a search at once. The found address arrives later, so
    // the test waits for it.
    picker->updateMapExpanded(true);
    EXPECT_EQ(embedder->searches, 1);
    ASSERT_TRUE(testsupport::waitFor([&] { return embedder->answers == 1; }));
    ASSERT_TRUE(embedder->found);
    // The address reported as found is the one the picker holds as selected.
    EXPECT_EQ(picker->selectedAddress(), embedder->found);

    // Confirming hands the selected address to the pick delegate, together with the type 2 given
    // at creation.
    picker->selectCurrentAddress();
    EXPECT_EQ(embedder->picked, embedder->found);
    EXPECT_EQ(embedder->pickedType, 2u);
}

TEST_F(MapPickerSeam, TheNearbyListKeepsWhatItWasMadeWith) {
    const auto embedder = std::make_shared<Embedder>();
    // Built with a delegate, a coordinate and address type 1. The checks below expect the getters
    // to return exactly these values.
    const auto nearby =
        kit::makeShared<ORVNearbyAddressesPickerViewController>(embedder, QGeoCoordinate(59.33, 18.06), 1);
    // Loading the view must create the table view, which is checked last.
    nearby->loadViewIfNeeded();
    EXPECT_EQ(nearby->delegate(), embedder);
    EXPECT_EQ(nearby->addressType(), 1u);
    EXPECT_EQ(nearby->coordinate(), QGeoCoordinate(59.33, 18.06));
    EXPECT_NE(nearby->tableView(), nullptr);
}
