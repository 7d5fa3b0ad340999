/*
 * Builds the HTML of a lease or meeting-room agreement from ContractTerms. writeContract appends a
 * fixed head and title, then three tables (parties, place and period, charges) and an ordered list
 * of fixed clauses, and the meeting flag picks the title, labels and clause set. Each value in a
 * table cell passes through escapeHtml via row, while the clause texts are inserted as written. No
 * state is shared between calls.
 */
#include "ContractText.h"

namespace gateway {

namespace {

// Page head with inline style, so the contract needs no external stylesheet.
const char* const kHead =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
    "<style>body{font-family:sans-serif;font-size:14px;line-height:1.6;margin:12px;color:#333}"
    "h1{font-size:18px;text-align:center}h2{font-size:15px;margin-top:18px}"
    "td{padding:2px 6px;vertical-align:top}</style></head><body>";

// The clauses of a lease; long on purpose, as leases are.
const char* const kLeaseClauses[] = {
    "出租方按本合同约定的期限向承租方提供上述工位或办公室及配套的公共区域、网络、水电和前台服务。",
    "租金及押金以本合同所列金额为准。按月支付的，首期款含押金，其余各期于每月租期开始日前支付；逾期"
    "七日未付的，出租方可暂停门禁权限。",
    "押金于租期届满、承租方结清全部费用并返还门禁卡后十五个工作日内无息退还。",
    "承租方应遵守社区管理规定，不得在工位或办公室内存放易燃易爆物品，不得从事违法活动，不得擅自转租"
    "或分租。",
    "承租方可按会员权益使用会议室、打印设备和公共活动区域，超出部分按社区公示价格另行计费。",
    "承租方在租期内对所租工位或办公室内的设施负有妥善使用的义务，因承租方原因造成损坏的，应照价赔偿"
    "。",
    "承租方需提前续租的，应在租期届满前三十日书面通知出租方；未通知的，视为到期不再续租。",
    "租期开始前，承租方可在会员应用中取消尚未开始的订单；已支付的款项按原支付方式退回。租期开始后不"
    "得取消。",
    "因不可抗力导致无法继续履行本合同的，双方互不承担违约责任，已付未使用期间的租金按日退还。",
    "出租方有权为维护社区安全和公共秩序进行必要的检查，检查前应通知承租方，紧急情况除外。",
    "本合同未尽事宜，双方可另行签订补充协议；补充协议与本合同具有同等效力。",
    "因本合同发生的争议，双方应协商解决；协商不成的，提交出租方所在地人民法院诉讼解决。",
    "本合同自承租方在会员应用中点击“我同意”并完成订单支付之日起生效。",
};

const char* const kMeetingClauses[] = {
    "会议室按预约时段使用，请准时入场并按时离场；超时使用需另行预约。",
    "开始前可在会员应用中取消尚未开始的预约，已支付的款项按原支付方式退回。",
    "请爱护室内设备，使用后恢复桌椅并关闭投影和灯光。",
};

// Both cells are escaped, so a label built from terms, such as identityLabel, is treated like
// member input.
std::string row(const std::string& label, const std::string& value) {
    return "<tr><td>" + escapeHtml(label) + "</td><td>" + escapeHtml(value) + "</td></tr>";
}

// Amounts are shown as the currency sign followed by money::format of the cents.
std::string amount(Cents cents) {
    return "￥" + money::format(cents);
}

// A company booker gets a licence-number row and a contacts row; a person gets one identity row
// whose label comes from terms.identityLabel. Phone and email rows follow in both cases.
std::string parties(const ContractTerms& terms) {
    const Booker& booker = terms.booker;
    std::string html = "<h2>一、双方</h2><table>";
    html += row("出租方：", "Quorin 联合办公");
    if (booker.company) {
        html += row("承租方：", booker.customer);
        html += row("营业执照号码：", booker.identityNo);
        html += row("联系人：", booker.contacts);
    } else {
        html += row("承租方：", booker.customer);
        html += row(terms.identityLabel + "：", booker.identityNo);
    }
    html += row("手机：", booker.phone);
    html += row("电子邮件：", booker.email);
    return html + "</table>";
}

// Lists one row per entry in terms.places, so three booked desks give three desk rows; an empty
// list gives none.
std::string placeAndPeriod(const ContractTerms& terms) {
    std::string html =
        "<h2>二、" + std::string(terms.meeting ? "会议室" : "租赁标的") + "</h2><table>";
    html += row("门店：", terms.siteName);
    html += row("地址：", terms.siteLocation);
    for (const std::string& place : terms.places)
        html += row(terms.meeting ? "会议室：" : "工位：", place);
    html += row("开始：", terms.from);
    html += row("结束：", terms.to);
    html += row("时长：", terms.length);
    return html + "</table>";
}

// The deposit row is left out for a meeting, but the total always adds terms.deposit. More than
// one bill means monthly payment: a plan of 3 bills shows "3期", plan.front() as the first bill
// (deposit included) and plan.back() as each later bill. One bill or none shows a single payment.
std::string charges(const ContractTerms& terms) {
    std::string html = "<h2>三、费用</h2><table>";
    html += row(terms.meeting ? "费用：" : "租金：", amount(terms.rent));
    if (!terms.meeting) html += row("押金：", amount(terms.deposit));
    html += row("合计：", amount(terms.rent + terms.deposit));
    if (terms.plan.size() > 1) {
        html += row("支付方式：", "按月支付，共" + std::to_string(terms.plan.size()) + "期");
        html += row("首期（含押金）：", amount(terms.plan.front()));
        html += row("其余每期：", amount(terms.plan.back()));
    } else {
        html += row("支付方式：", "一次性支付");
    }
    // An empty invoiceLabel means no invoice was asked for.
    html += row("发票：", terms.invoiceLabel.empty() ? "不需要发票" : terms.invoiceLabel);
    return html + "</table>";
}

// N is deduced from the array, so each clause list is walked whole. section indexes the six
// numerals and must stay within 0 to 5.
template <std::size_t N>
std::string clauses(const char* const (&texts)[N], int section) {
    static const char* const numbers[] = {"一", "二", "三", "四", "五", "六"};
    std::string html = "<h2>" + std::string(numbers[section]) + "、条款</h2><ol>";
    for (const char* text : texts) html += "<li>" + std::string(text) + "</li>";
    return html + "</ol>";
}

}  // namespace

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The three tables come first and take the numerals one to three, so the clauses are passed
// section 3, which is the fourth numeral.
Contract writeContract(const ContractTerms& terms) {
    Contract contract;
    contract.title = terms.meeting ? "会议室使用协议" : "工位租赁合同";
    std::string& html = contract.html;
    html = kHead;
    html += "<h1>" + contract.title + "</h1>";
    html += parties(terms) + placeAndPeriod(terms) + charges(terms);
    html += terms.meeting ? clauses(kMeetingClauses, 3) : clauses(kLeaseClauses, 3);
    html += "</body></html>";
    return contract;
}

}  // namespace gateway
