#pragma once
// AppAutomation: what the application shell adds to state dumps ("panels": the panels open now).
namespace tg {

void RegisterAppAutomation();

}  // namespace tg
