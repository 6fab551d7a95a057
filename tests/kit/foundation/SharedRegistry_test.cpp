#include "kit/foundation/SharedRegistry.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Services whose destructors, as real ones do when they stop observing, ask the registry for an
// older service. A flag per service (never destroyed itself) says whether it is alive.
bool alive[4] = {};

template <int N> struct LookingUpService {
    LookingUpService() { alive[N] = true; }
    ~LookingUpService() {
        if constexpr (N > 0) {
            if (!kit::SharedRegistry::instance().contains<LookingUpService<N - 1>>() || !alive[N - 1]) {
                std::_Exit(3); // the older service went first
            }
        }
        alive[N] = false;
    }
};

} // namespace

TEST(SharedRegistryDeathTest, TearsDownNewestFirstWhenTheProcessEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            kit::shared<LookingUpService<0>>();
            kit::shared<LookingUpService<1>>();
            kit::shared<LookingUpService<2>>();
            kit::shared<LookingUpService<3>>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
