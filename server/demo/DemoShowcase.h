#pragma once

// Well-known keys of the demo plant. They are the same for every seed and
// every --boxes value: the screen's demo, the tests and the documentation
// rely on them.
namespace orvex::demo::showcase {

// Company 1 holds the showcase; company 2 has its own order and label.
inline constexpr int kCompany = 1;
inline constexpr int kOtherCompany = 2;

// Production orders (id_tabela_pcp). The first is the processing order with
// several processes whose raw material comes from carcasses, supplier
// receipts (weighed boxes and a receipt processed directly), boxes of the
// orders 1002 and 1003, its own boxes and leftovers of 1002. 1002 and 1003
// are deboning orders that are themselves traced one level further back.
inline constexpr int kOrder = 1001;
inline constexpr int kOriginOrder = 1002;
inline constexpr int kForeOrder = 1003;
inline constexpr int kOtherCompanyOrder = 1004;

// Days of the showcase (production dates of the orders above).
inline constexpr int kYear = 2024;
inline constexpr int kMonth = 3;
inline constexpr int kOrderDay = 15;       // 1001 and 1004
inline constexpr int kOriginOrderDay = 14; // 1002
inline constexpr int kForeOrderDay = 13;   // 1003

// A product made by 1002 on its day (code and description).
inline constexpr const char *kProductCode = "10007";
inline constexpr const char *kProductDescription = "PICANHA - RESFRIADO A VÁCUO";

// The recall showcase: slaughter lot 1302 reaches 1003, 1002 and 1001, and
// through boxes of 1001 the later orders 1005, 1006 (which weigh each
// other's boxes, a loop) and 1007, four orders deep. Their boxes are invoiced to several
// customers, shipped, returned, blocked, requisitioned, cancelled by a stock
// count or in stock. Their labels follow the bulk's.
inline constexpr int kRecallLot = 1302;
inline constexpr int kRecallOrder = 1005;
inline constexpr int kRecallLastOrder = 1006;
inline constexpr int kRecallFourthOrder = 1007;
inline constexpr int kRecallOrderDay = 16;     // 1005
inline constexpr int kRecallLastOrderDay = 17; // 1006
inline constexpr unsigned kRecallSeed = 1302;

// Box labels (numero_caixa).
// Printed twice (the later entry wins), an earlier print reversed, blocked
// and unblocked, invoiced, returned, eight quarter downgrades.
inline constexpr const char *kRichLabel = "100000000001";
inline constexpr const char *kConsumedLabel = "100000000002";      // of 1002, weighed into 1001
inline constexpr const char *kReceivedWeighedLabel = "100000000003"; // supplier box, weighed into 1001
inline constexpr const char *kReceivedLabel = "100000000004";      // supplier box, never weighed
inline constexpr const char *kStockLabel = "100000000005";         // in stock
inline constexpr const char *kBlockedLabel = "100000000006";       // blocked now
inline constexpr const char *kShippedLabel = "100000000007";       // shipped, not invoiced
inline constexpr const char *kRequisitionLabel = "100000000008";   // requisitioned
inline constexpr const char *kCountCancelledLabel = "100000000009"; // cancelled by a stock count
inline constexpr const char *kNoStatusLabel = "100000000010";      // matches no status
inline constexpr const char *kUndatedLabel = "100000000011";       // in stock, no labelling date
inline constexpr const char *kReversedLabel = "100000000012";      // reversed, no live entry
inline constexpr const char *kInvoicedLabel = "100000000013";      // invoiced
inline constexpr const char *kOtherCompanyLabel = "200000000001";  // a box of company 2

} // namespace orvex::demo::showcase
