#pragma once

namespace TorvelSDK {

// The stored personalised-ads agreement "GDPRConfirm": both flags true until the SDK's agreement dialog says
// otherwise. Every setter saves at once.
class DataGDPRConfirm {
public:
    static constexpr const char* KEY = "GDPRConfirm";

    static DataGDPRConfirm& Instance();
    DataGDPRConfirm();

    bool GetGDPRFirstShow() const { return firstShow; }
    void SetGDPRFirstShow(bool flag);
    bool GetGDPRAgreeState() const { return agree; }
    void SetGDPRAgreeState(bool flag);

private:
    void Save() const;
    bool firstShow = true;
    bool agree = true;
};

}  // namespace TorvelSDK
