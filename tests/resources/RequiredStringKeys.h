#pragma once
// Every key the app and its libraries look up, per string table. The English table must hold each of them.
#include <string_view>

namespace vesk_test {

// clang-format off
inline constexpr std::string_view kLocalizableKeys[] = {
    "abductors", "abs", "abs_workout", "adductors", "arm", "arm_workout", "back", "back_workout", "bench_press",
    "biceps", "bodyweight", "butt", "butt_workout", "calves", "chest", "cm", "deadlift", "forearms", "full_body",
    "full_body_workout", "glutes", "hamstrings", "in", "leg", "lower_back", "lower_body_workout", "neck",
    "quadriceps", "shoulders", "shoulders_workout", "strong_5x5", "traps", "triceps", "unit_feet",
    "upper_body_workout", "v_taper_workout", "vesk_chest_workout", "vesk_squat", "action_continue", "action_ok",
    "add_a_set", "add_memo", "add_to_superset_gpt", "cancel", "capture", "create_superset", "custom", "delete",
    "delete_memo", "delete_this_memo_ask", "done", "km_exercise", "km_feedback_email_title", "loading", "mine",
    "no", "reduce_sets", "remove_exercise", "remove_from_x", "rename", "replace", "report",
    "reset_to_default_button", "rest_timer", "rp_end_restart_1", "save_as_new_workout", "superset_gpt",
    "sure_to_unsaved_changes_gpt", "this_month", "this_week", "this_year", "toast_feedback_text", "totals",
    "training", "well_done", "workout_name_already_exists", "x_workout_completed", "yes", "add_exercises",
    "exe_all", "finish_button", "got_it", "km_next", "less", "log_next_set", "more", "note_max_length_toast", "off",
    "recently_used", "remove_from_superset_ask_gpt", "remove_this_exercise_confirm", "tip_log_restart",
    "vesk_maximal_exercise_rest", "vesk_reps", "vesk_restart", "vesk_rpe_10", "vesk_rpe_2", "vesk_rpe_5",
    "vesk_rpe_6", "vesk_rpe_7", "vesk_rpe_9", "vesk_rpe_all", "what_is_rpe", "x_done", "x_rep", "x_reps", "xx_set",
    "xx_sets", "achievement_btn", "action_cancel", "auto", "away_for_a_while", "away_for_a_while_tip",
    "away_from_workout", "best", "completed_set", "completed_sets", "congratulations", "duration", "edit_your_plan",
    "end", "end_time", "example_exercise", "example_logger", "feedback", "finish", "finish_and_save",
    "finish_progress_save_tip", "finished_ask", "finished_confirm_tip", "for_unspecified_rest_timer", "go", "great",
    "hello", "incompleted_set", "incompleted_sets", "log_a_set", "log_all_set", "manual", "nice_job",
    "no_specified", "no_timer", "onerm", "overall_rest_timer", "pause", "quit", "quit_progress_tip",
    "ready_for_your_first_training", "rest_timer_off_default_tip", "restart", "resume", "save", "set_x", "skip",
    "skip_guide", "specified_rest_timer", "start", "start_time", "sure_to_start_new_workout", "tip_choose_manual",
    "tip_edit_your_plan", "tip_log_a_set", "tip_log_all_set", "tip_log_next_set", "tip_more_actions", "today",
    "today_guide_4_title", "vesk_volume", "view_the_guide_again", "yesterday", "you_have_an_ongoing_workout",
    "adapt_training_to_your_changes", "available_equipments", "bar_and_benches", "based_on_earlier_profile",
    "choose_a_name_for_workout", "create_a_name", "create_your_first_custom_workout", "created", "default_text",
    "delete_this_workout", "design_your_new_workout", "discard_unsave_change", "dont_change_any_workout", "edit",
    "edit_mode", "edited_by_myself", "equipment", "explore_tag_new", "free_weights", "habit_popular",
    "just_update_my_profile", "last_time", "new_training", "one_exercise", "onerm_xx", "other_equipment",
    "please_add_first_exercise", "please_wait", "profile", "regenerate", "regenerate_all_workout",
    "regenerate_this_workout", "reset_this_workout", "reset_this_workout_des", "rp_next", "setup_your_own_routine",
    "strong_faq_1_title", "strong_faq_1_des", "strong_faq_2_title", "strong_faq_2_des", "strong_faq_3_title",
    "strong_faq_3_des", "strong_faq_4_title", "strong_faq_4_subtitle_1", "strong_faq_4_des_1",
    "strong_faq_4_subtitle_2", "strong_faq_4_des_2", "strong_faq_5_des", "strong_faq_6_title", "strong_faq_6_des",
    "update", "update_all_workouts_for_me", "view_all", "weight_machines", "x_exercises", "x_selected",
    "x_time_finished", "x_times_finished", "x_weight_lifted", "add_a_note", "add_text_button", "add_x_exercise",
    "add_x_exercises", "all_exercise", "all_records", "arm_shoulder", "bars", "before", "bench", "bodypart",
    "cardio", "chest_and_back", "choose_button", "clear", "close", "core", "each_side_xx", "execution", "filtered",
    "focus_area", "hide", "hide_exercise_tip", "hip_and_leg", "instructions", "key_tips", "multifunctional", "name",
    "new_exercise", "note", "olympic", "other", "preparation", "recent", "search_exercises", "search_results",
    "select", "shoulder_singular", "Upper Body", "vesk_confirm_hiding_ask", "vesk_replace_with", "vesk_translate",
    "vesk_translate_to_x_via_google", "vesk_translated_language", "view_original_version_english", "best_1_rm",
    "detail", "here_shows_your_completed_workouts", "history", "max_volume", "max_weight", "no_workouts_history",
    "save_as", "tip_save_as_new_workout", "weight", "workout", "workouts", "cp_OK", "current", "current_weight",
    "daily_weight", "date", "kg", "km_tip", "last_30_days", "log", "min", "month_simple_1", "month_simple_2",
    "month_simple_3", "month_simple_4", "month_simple_5", "month_simple_6", "month_simple_7", "month_simple_8",
    "month_simple_9", "month_simple_10", "month_simple_11", "month_simple_12", "my_weight", "no_workout_performed",
    "sensitivity_high", "sensitivity_low", "start_my_first_workout", "sync_app_health", "time_duration",
    "training_frequency", "weekly_average", "workout_per_week", "add_to_x", "added", "exercises_reorder",
    "keep_current", "main_tab_create", "recovery_removed", "removed", "replaced", "superset_changed",
    "update_all_changes", "update_one_changes", "update_x_changes", "update_your_workout",
    "update_your_workout_des", "value_changed", "vesk_from_2", "vesk_to_2", "xx_created",
    "adjusting_the_schedule_for_xx", "after", "benchmark", "bmi_between_18_5_and_25_desc",
    "bmi_between_25_and_30_desc", "bmi_explain", "bmi_greater_than_30_desc", "bmi_less_than_18_5_desc",
    "coach_working_for_you", "customizing_the_most_suitable_training_plan_for_you", "endurance", "endurance_des",
    "female", "Focusing_training_plan_on_xx", "get_toned", "get_toned_des", "guide_fitness_level_title",
    "i_m_a_beginner_and_i_don_t_know", "kg_unit", "male", "max_strength", "max_strength_des", "muscle_gain",
    "muscle_gain_des", "plan_x_is_ready", "select_the_areas_you_want_to_focus_on", "start_now", "sync_failed",
    "sync_success_toast", "till_tird_i_can_do", "upper_body", "vesk_whats_your_goal_des", "week_x", "what_is_1rm",
    "what_is_1rm_detail", "what_your_current_weight", "what_your_gender", "whats_your_goal", "when_lifting",
    "your_1rm", "your_current_bmi_1", "your_height", "your_personal_vesk_challenge_is_prepared", "already_our_user",
    "better_sleep", "continue_with_existing_account", "current_body_fat", "desired_body_fat", "flat_belly", "goal",
    "guide_freq_1", "guide_freq_2", "guide_freq_3", "guide_freq_4", "perkier_boobs", "rarely", "relieve_stress",
    "round_booty", "select_number_desc", "six_pack_abs", "toned_arms", "training_length", "user_guide_how_old",
    "usually", "vesk_about_one_hour", "vesk_all_equipment", "vesk_basic_equipment", "vesk_big_arms",
    "vesk_boost_confidence", "vesk_boulder_shoulders", "vesk_can_not_see_result", "vesk_get_healthier",
    "vesk_hard_to_persist", "vesk_have_extra_goals", "vesk_how_long_usually_workouts_last",
    "vesk_issues_hinder_fitness", "vesk_kinds_body_parts", "vesk_lack_motivation", "vesk_make_exercise_a_habit",
    "vesk_massive_chest", "vesk_not_enough_time", "vesk_not_set_clear_goals", "vesk_sex_legs", "vesk_strong_legs",
    "vesk_which_type_equipment", "vesk_without_proper_guide", "whats_current_body_fat", "whats_desired_body_fat",
    "whats_your_name", "workout_with_no_equipment", "apple_health", "basic_info", "change_language_title",
    "clear_caches", "clear_caches_des", "data_cache", "delete_all_data_des", "drive_syncing_data",
    "edit_profile_units", "first_day_of_week", "ft", "gender", "height", "kg_cm", "lbs_ft", "language_title",
    "main_setting", "my_1rm", "my_profile", "privacy_policy", "rate_us", "reset_app", "reset_app_tip", "set_backup",
    "setting_general", "sign_in_tips", "sound_effects", "successfully_cleared", "sure_to_clear_caches",
    "sync_failed_network_error", "target_weight", "version", "vesk_my_1rm", "available_plates", "bar_weight",
    "plate_calculator", "vesk_target_weight", "weight_closest_to_target", "btn_continue", "cloud_new_data",
    "Google", "iCloud", "notice", "sign_in_with_apple", "toast_network_error", "add_to_gallery", "album",
    "browse_from_gallery", "edit_photo", "gallery_restore", "need_gallery_permission", "share", "app_name",
    "are_you_satisfied_workout", "feedback_or_suggestion", "is_great", "not_good", "not_now", "send",
    "tell_us_your_problem", "write_sth", "splash_tagline"
};

inline constexpr std::string_view kSyncKeys[] = {
    "added_to_favorite", "cancel", "choose_from_album", "continue_with", "drive_last_sync", "drive_sync_failed",
    "drive_sync_successful", "edit_avatar", "edit_nickname", "enter_nickname", "login_error", "logout",
    "need_camera_permission", "network_error", "OK", "replace_complete", "sync_data", "toast_network_error",
    "today", "welcome_my_friend", "yesterday"
};

inline constexpr std::string_view kStarRateKeys[] = {
    "contact_support", "done", "five_stars_submit", "km_feedback_email_title", "new_five_stars_choose",
    "new_five_stars_choose_1", "new_five_stars_choose_2", "new_five_stars_choose_3", "new_five_stars_choose_4",
    "new_five_stars_choose_5", "new_five_stars_rate", "new_five_stars_rate_us", "rate", "rate_on_appstore",
    "rating_feedback", "rating_oh_no", "rating_the_best", "rating_we_like_you", "thanks"
};

inline constexpr std::string_view kAdsKeys[] = {
    "ad_showing_ads", "allow_tracking", "ask_app_not_to_track", "btn_allow", "dialog_set_new_goal_not_now",
    "make_sure_data_secured", "next_step", "reduce_inappropriate_ads", "reduce_irrelevant_inappropriate_ads",
    "would_like_permission_to_track", "yes_allow"
};
// clang-format on

}  // namespace vesk_test
