#pragma once

namespace sim {

class BookingService;

/// The booking service's endpoints that take what the passenger sends in: the rating of a
/// trip (POST "feedback"), booking details or a receipt by mail (POST "BookingConfirmation")
/// and a company's interest in an account (POST "RecruitmentTip"). Each checks its body as the
/// service does and answers 200 with an empty object, or 400 with a "Message".
class MailAndFeedbackRoutes {
public:
    MailAndFeedbackRoutes() = delete;

    static void install(BookingService& service);
};

} // namespace sim
