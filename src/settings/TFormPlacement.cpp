// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TFormPlacement.h"

#include "desktop/SizeLimits.h"
#include "settings/StoreName.h"
#include "settings/TIniFile.h"
#include "settings/TRegIniFile.h"
#include "settings/TStore.h"
#include "settings/PlacementValues.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/TForm.h"

#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace {

const QString kFormVersion = QStringLiteral("FormVersion");
const QString kVisible = QStringLiteral("Visible");
const QString kActiveControl = QStringLiteral("ActiveControl");

}  // namespace

TPlacementLink::~TPlacementLink()
{
    // Unlinks from the placement, so it never notifies a link that has been destroyed.
    SetStorage(nullptr);
}

// storage_ is set only by AddLink and RemoveLink. Passing null just detaches the link; passing the
// current placement does nothing.
void TPlacementLink::SetStorage(TFormPlacement* storage)
{
    if (storage_ == storage)
        return;
    if (storage_)
        storage_->RemoveLink(this);
    if (storage)
        storage->AddLink(this);
}

// form_ is set only when the owner really is a TForm. Only then do the default options store state
// and position; any other owner starts with no options.
TFormPlacement::TFormPlacement(QObject* owner) : QObject(owner), form_(qobject_cast<TForm*>(owner))
{
    if (owner)
        ownerClassName_ = QString::fromLatin1(owner->metaObject()->className());
    options_ = form_ ? TPlacementOptions(fpState | fpPosition) : TPlacementOptions();
    minMaxInfo_ = new TWinMinMaxInfo(this);
    // While loading, limit changes are not applied. Loaded applies them once at the end.
    minMaxInfo_->OnChange = [this] {
        if (!IsLoading())
            UpdateSizeHook();
    };
}

// The order matters. Links get a null storage_ so their destructors do not call back into this
// object. OnChange is cleared so later changes to the limits object no longer reach a placement
// that is going away.
TFormPlacement::~TFormPlacement()
{
    SetDestroying();
    DiscardStore();
    for (TPlacementLink* link : links_)
        link->storage_ = nullptr;
    links_.clear();
    minMaxInfo_->OnChange = nullptr;
    // Once the window has run its destroy step it is past the point where
    // its events or sizes can be touched.
    if (!windowGone_) {
        ReleaseSizeHook();
        UnhookWindow();
    }
}

void TFormPlacement::SetMinMaxInfo(TWinMinMaxInfo* info)
{
    // The values are copied into the placement's own limits object. Null, or that same object, is
    // ignored.
    if (info && info != minMaxInfo_)
        minMaxInfo_->Assign(*info);
}

void TFormPlacement::SetPreventResize(bool prevent)
{
    if (preventResize_ == prevent)
        return;
    preventResize_ = prevent;
    if (!IsLoading())
        UpdateSizeHook();
}

QString TFormPlacement::StoreSection() const
{
    // Empty IniSection falls back to the owner's class name, e.g. a window class TMainForm stores
    // under section "TMainForm".
    return iniSection_.isEmpty() ? ownerClassName_ : iniSection_;
}

void TFormPlacement::Loaded()
{
    // Captured before the base Loaded ends the loading state. The window's events are hooked only
    // when this call finishes a load, so a second Loaded does not hook again.
    const bool wasLoading = IsLoading();
    TComponent::Loaded();
    if (form_)
        ownerClassName_ = QString::fromLatin1(form_->metaObject()->className());
    if (wasLoading)
        HookWindow();
    // Applies the limits whose changes were held back while loading.
    UpdateSizeHook();
}

// ---- the window's events

void TFormPlacement::HookWindow()
{
    // hooked_ makes this run once. The window's own handlers are kept and called from ours, and
    // UnhookWindow puts them back.
    if (!form_ || hooked_)
        return;
    keptShow_ = form_->OnShow;
    keptCloseQuery_ = form_->OnCloseQuery;
    keptDestroy_ = form_->OnDestroy;
    form_->OnShow = [this](QObject* sender) { FormShow(sender); };
    form_->OnCloseQuery = [this](QObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    form_->OnDestroy = [this](QObject* sender) { FormDestroy(sender); };
    hooked_ = true;
}

void TFormPlacement::UnhookWindow()
{
    if (!form_ || !hooked_)
        return;
    form_->OnShow = keptShow_;
    form_->OnCloseQuery = keptCloseQuery_;
    form_->OnDestroy = keptDestroy_;
    hooked_ = false;
}

void TFormPlacement::FormShow(QObject* sender)
{
    // Settings are restored before the window's own show handler runs, so that handler already
    // sees the stored placement and values.
    if (active_)
        toolkit::ShowingErrors([this] { RestoreSettings(); });
    if (keptShow_)
        keptShow_(sender);
}

void TFormPlacement::FormCloseQuery(QObject* sender, bool& canClose)
{
    // The window's own handler runs first and may refuse closing. Settings are saved only if
    // closing is still allowed, the placement is active and the window has a native id.
    if (keptCloseQuery_)
        keptCloseQuery_(sender, canClose);
    if (canClose && active_ && form_ && form_->winId() != 0)
        toolkit::ShowingErrors([this] { SaveSettings(); });
}

void TFormPlacement::FormDestroy(QObject* sender)
{
    // If the window was already saved on close, it is not saved again. destroying_ is true only
    // during this save, and WritePlacementValues stores it as the Visible value.
    if (active_ && !saved_) {
        destroying_ = true;
        toolkit::ShowingErrors([this] { SaveSettings(); });
        destroying_ = false;
    }
    // From here on the destructor leaves the window's events and size limits alone.
    windowGone_ = true;
    // Copied: the handler may be the last thing to run for this window.
    const TNotifyEvent kept = keptDestroy_;
    if (kept)
        kept(sender);
}

// ---- size limits

void TFormPlacement::UpdateSizeHook()
{
    // Always starts from released limits. They are engaged again only when resizing is prevented
    // or the limits differ from the defaults, so turning both off leaves the window without
    // limits.
    ReleaseSizeHook();
    if (preventResize_ || !minMaxInfo_->DefaultMinMaxInfo())
        EngageSizeHook();
}

void TFormPlacement::EngageSizeHook()
{
    if (!form_ || hookEngaged_)
        return;
    // hookEngaged_ keeps a second engage from stacking limits. ReleaseSizeHook clears it.
    hookEngaged_ = true;
    // Each non-zero limit goes into its field of the desktop's size query,
    // which takes the outer window, frame included.
    const TWinMinMaxInfo& info = *minMaxInfo_;
    desktop::MinMaxInfo limits;
    limits.ptMaxSize = QSize(info.MaxSizeWidth(), info.MaxSizeHeight());
    limits.ptMaxPosition = QPoint(info.MaxPosLeft(), info.MaxPosTop());
    limits.ptMinTrackSize = QSize(info.MinTrackWidth(), info.MinTrackHeight());
    limits.ptMaxTrackSize = QSize(info.MaxTrackWidth(), info.MaxTrackHeight());
    desktop::SetSizeLimits(form_, limits, preventResize_);
    // Only non-zero coordinates override. For example, MaxPosLeft 100 and MaxPosTop 0 move the
    // maximized x to 100 and keep the window's current maximized y.
    if (info.MaxPosLeft() != 0 || info.MaxPosTop() != 0) {
        QPoint maxPosition = form_->MaximizedPosition();
        if (info.MaxPosLeft() != 0)
            maxPosition.setX(info.MaxPosLeft());
        if (info.MaxPosTop() != 0)
            maxPosition.setY(info.MaxPosTop());
        form_->SetMaximizedPosition(maxPosition);
    }
}

void TFormPlacement::ReleaseSizeHook()
{
    if (!form_ || !hookEngaged_)
        return;
    hookEngaged_ = false;
    desktop::ClearSizeLimits(form_);
}

void TFormPlacement::FixMaxPosition()
{
    // Runs only with a native window, after loading, and when no custom limits or resize
    // prevention are in effect.
    if (!form_ || form_->internalWinId() == 0 || IsLoading() || preventResize_ || !minMaxInfo_->DefaultMinMaxInfo())
        return;
    FixWindowMaxPosition(form_);
}

// ---- the store

std::unique_ptr<TStore> TFormPlacement::CreateStore(bool readOnly)
{
    // With an empty IniFileName, the registry key or ini file name falls back to the default for
    // the chosen kind of store.
    if (useRegistry_) {
        const QString key = iniFileName_.isEmpty() ? DefaultRegistryKey() : iniFileName_;
        return std::make_unique<TRegIniFile>(key, registryRoot_, readOnly);
    }
    return std::make_unique<TIniFile>(iniFileName_.isEmpty() ? DefaultIniFileName() : iniFileName_, readOnly);
}

bool TFormPlacement::OpenStore(bool readOnly)
{
    // Returns false if a store is already open. The caller then uses that store and leaves closing
    // to whoever opened it. This lets ReadString and WriteString run inside a restore or save on
    // the same store.
    if (store_)
        return false;
    store_ = CreateStore(readOnly);
    return true;
}

void TFormPlacement::CloseStore()
{
    // store_ is emptied before Close, so it stays empty even if Close throws.
    std::unique_ptr<TStore> store = std::move(store_);
    if (store)
        store->Close();
}

// Used on error paths and in the destructor. Like CloseStore, it empties store_ before touching
// the store.
void TFormPlacement::DiscardStore() noexcept
{
    // What was written still goes to disk. An error is on its way already
    // (or the window goes): its box is the one the user sees, and a store
    // that cannot be written fails its flush for the same reason.
    if (std::unique_ptr<TStore> store = std::move(store_))
        store->Flush();
}

// Only valid while RestoreSettings or SaveSettings hold a store open. The value passes reach the
// store through this.
TStore& TFormPlacement::OpenedStore() const
{
    if (!store_)
        throw std::logic_error("settings store is not open");
    return *store_;
}

QString TFormPlacement::ReadString(const QString& section, const QString& name, const QString& defaultText)
{
    // The store is opened read-only, and closed here only if it was opened here. On an error it is
    // discarded and the error is rethrown.
    const bool opened = OpenStore(true);
    try {
        const QString text = store_->ReadStoreText(section, name, defaultText);
        if (opened)
            CloseStore();
        return text;
    } catch (...) {
        if (opened)
            DiscardStore();
        throw;
    }
}

void TFormPlacement::WriteString(const QString& section, const QString& name, const QString& text)
{
    // Same pattern as ReadString, but the store is opened for writing.
    const bool opened = OpenStore(false);
    try {
        store_->WriteStoreText(section, name, text);
    } catch (...) {
        if (opened)
            DiscardStore();
        throw;
    }
    if (opened)
        CloseStore();
}

// ---- restore and save

void TFormPlacement::RestoreSettings()
{
    // Cleared so that the next destroy saves again unless a close saves first.
    saved_ = false;
    const bool opened = OpenStore(true);
    try {
        const QString section = StoreSection();
        // A missing FormVersion reads as 0. For example, with version_ 2 and a stored 1, the
        // stored values are skipped. The store is still marked restored below, so the next save
        // writes the values with version 2.
        if (store_->ReadStoreInt(section, kFormVersion, 0) >= version_) {
            ReadPlacementValues();
            restored_ = true;
            NotifyRestore();
            // Focus moves only to a named control that is enabled, takes focus and would be
            // visible within the window.
            if (form_ && options_.testFlag(fpActiveControl)) {
                const QString name = store_->ReadStoreText(section, kActiveControl, QString());
                auto* control = qobject_cast<QWidget*>(form_->FindComponent(name));
                if (control && control->isEnabled() && control->focusPolicy() != Qt::NoFocus &&
                    control->isVisibleTo(form_))
                    control->setFocus();
            }
        }
        restored_ = true;
    } catch (...) {
        if (opened)
            DiscardStore();
        throw;
    }
    if (opened)
        CloseStore();
    // Runs after the store is closed, so it does not depend on the store.
    FixMaxPosition();
}

void TFormPlacement::SaveSettings()
{
    // An active placement that has not restored yet does not save, so closing before the first
    // show leaves the stored values alone. An inactive placement always saves when called.
    if (!restored_ && active_)
        return;
    const bool opened = OpenStore(false);
    try {
        store_->WriteStoreInt(StoreSection(), kFormVersion, version_);
        WritePlacementValues();
        NotifySave();
    } catch (...) {
        if (opened)
            DiscardStore();
        throw;
    }
    // Saved only once the values are on disk, so that a failed write is
    // tried again when the window is destroyed.
    if (opened)
        CloseStore();
    saved_ = true;
}

void TFormPlacement::WritePlacementValues()
{
    if (form_) {
        TStore& store = OpenedStore();
        const QString section = StoreSection();
        // Either option writes the whole window placement.
        if (options_.testFlag(fpState) || options_.testFlag(fpPosition)) {
            WriteWindowPlacement(form_, store, section);
            store.WriteStoreFlag(section, kVisible, destroying_);
        }
        if (options_.testFlag(fpActiveControl)) {
            const QWidget* control = form_->focusWidget();
            // The window itself and unnamed widgets are not recorded, since RestoreSettings finds
            // the control by name.
            if (control && control != form_ && !control->objectName().isEmpty())
                store.WriteStoreText(section, kActiveControl, control->objectName());
        }
    }
    // Links are told while the store is still open, after the window's own values.
    NotifyLinks(true);
}

void TFormPlacement::ReadPlacementValues()
{
    // The option flags choose whether state, position or both are applied.
    if (form_)
        ReadWindowPlacement(form_, OpenedStore(), StoreSection(), options_.testFlag(fpState),
                            options_.testFlag(fpPosition));
    NotifyLinks(false);
}

void TFormPlacement::NotifySave()
{
    if (OnSavePlacement)
        OnSavePlacement(this);
}

void TFormPlacement::NotifyRestore()
{
    if (OnRestorePlacement)
        OnRestorePlacement(this);
}

// ---- listeners

void TFormPlacement::AddLink(TPlacementLink* link)
{
    // No duplicate check here. SetStorage avoids adding the same link twice, and RemoveLink
    // removes every copy.
    links_.push_back(link);
    link->storage_ = this;
}

void TFormPlacement::RemoveLink(TPlacementLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    link->storage_ = nullptr;
}

void TFormPlacement::NotifyLinks(bool save)
{
    // A copy: a listener may unlink itself while it is told.
    const std::vector<TPlacementLink*> links = links_;
    for (TPlacementLink* link : links) {
        // Skips links that were removed by an earlier listener in this same pass.
        if (std::find(links_.begin(), links_.end(), link) == links_.end())
            continue;
        const TNotifyEvent& event = save ? link->OnSave : link->OnLoad;
        if (event)
            event(this);
    }
}
