#pragma once

#include <chrono>

namespace kit {

/// The requests that carry a change the passenger made (`URLRequest::carriesPassengerChange`),
/// which the application's end waits for. A change is waited for whole, from its first request
/// to the phone's own copy of its result:
/// - a request made while the callbacks of a passenger's change run is part of that change (the
///   read that stores an account change on the phone, a request sent again once the anonymous
///   account is registered, a binding sent once a new account is read), and so on down the
///   chain;
/// - the first parts of a change that carry nothing of the passenger's themselves (the anonymous
///   account a registration waits on, the processor's key and the card's token before the card
///   is sent) are made within a `Scope` by the one who knows they serve the change.
class PassengerChanges {
public:
    /// While one lives, every request made carries a passenger's change. Lives on the stack,
    /// around the call that starts the change's first request.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    /// The application's end, from its first step to its last. While one lives, a request that
    /// carries no passenger's change ends silently: neither of its callbacks runs, so the end
    /// starts nothing on its behalf (a price's failure would register an account); one made
    /// meanwhile is not sent at all.
    class Ending {
    public:
        Ending();
        ~Ending();
        Ending(const Ending&) = delete;
        Ending& operator=(const Ending&) = delete;

        /// Lets the event loop run until no request that carries a passenger's change is under
        /// way, or until `limit` has passed (real time): their callbacks run, and what those
        /// send is waited for too. True when no change is left.
        bool finish(std::chrono::milliseconds limit);
    };

    /// Whether a request made now carries a passenger's change.
    static bool isInScope();
    /// Whether the application is ending: a request without a passenger's change calls nothing back.
    static bool isEnding();
    /// How many requests that carry a passenger's change are under way: started and not yet
    /// answered, failed or dropped.
    static int inFlight();

    /// A request that carries a passenger's change starts (`true`) or ends (`false`).
    static void count(bool started);
};

} // namespace kit
